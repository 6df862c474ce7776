/*
 * Turns a target's kind, id and path into something live in the active scene: a spot on the
 * screen, a point in the world or a press. Objects are searched for anew on each call and not
 * kept, so a target that has gone gives an empty result instead of a stale pointer. Build buttons
 * and buildings are reached through their IncomeObjectNode, interface elements under the
 * "Interface" node, and window elements through the window manager's shown window.
 */
#include "game/tutorial/lessons/HubTargets.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/IWindowsManager.h"
#include "game/hub/camera/ClickableCollider.h"
#include "game/hub/hud/PurchaseButtonView.h"
#include "game/hub/hud/PurchaseNodeButton.h"
#include "game/hub/stations/IncomeObjectNode.h"

namespace FENK::Tutorial {
namespace {

engine::Scene* ActiveScene() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? &engine->ActiveScene() : nullptr;
}

Hub::IncomeObjectNode* FindNode(const std::string& id) {
  engine::Scene* scene = ActiveScene();
  if (scene == nullptr) return nullptr;
  for (auto* node : scene->FindComponents<Hub::IncomeObjectNode>())
    if (node->incomeObjectId == id) return node;
  return nullptr;
}

// A button has a spot only while it is active, interactable and covers some area of the screen.
// Press applies the same test before pressing.
std::optional<UI::TargetSpot> SpotOf(const engine::Button* button) {
  if (button == nullptr || !button->GetNode()->IsActiveInHierarchy() || !button->interactable)
    return std::nullopt;
  auto* rect = button->GetNode()->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  engine::Rect r = rect->ScreenRect();
  if (r.Empty()) return std::nullopt;
  return UI::TargetSpot{r.Center(), r.Size()};
}

VARN::IWindowsManager* Windows() {
  VARN::VarnService* service = VARN::Varn::Service();
  return service ? service->Windows : nullptr;
}

}  // namespace

engine::Button* HubTarget::FindButton() const {
  engine::Scene* scene = ActiveScene();
  if (scene == nullptr) return nullptr;
  switch (kind) {
    // The button sits several links away from the node, and a missing link anywhere gives null,
    // which callers treat as no target for now.
    case Kind::PurchaseButton: {
      Hub::IncomeObjectNode* node = FindNode(id);
      engine::Node* anchor = node ? node->purchaseButton.Get() : nullptr;
      auto* view = anchor ? anchor->GetComponent<Hub::UI::PurchaseButtonView>() : nullptr;
      Hub::UI::PurchaseNodeButton* button = view ? view->Button() : nullptr;
      return button ? button->purchaseButton.Get() : nullptr;
    }
    case Kind::Hud: {
      engine::Node* hud = scene->Root()->Find("Interface");
      engine::Node* node = hud ? hud->Find(path) : nullptr;
      return node ? node->GetComponent<engine::Button>() : nullptr;
    }
    case Kind::WindowElement: {
      engine::Node* node = FindWindowNode();
      return node ? node->GetComponent<engine::Button>() : nullptr;
    }
    case Kind::None:
    // A building has no Button; Spot and Press deal with that kind before they would come here.
    case Kind::Building:
      return nullptr;
  }
  return nullptr;
}

engine::Node* HubTarget::FindWindowNode() const {
  engine::Scene* scene = ActiveScene();
  VARN::IWindowsManager* windows = Windows();
  // The shown window must be the target's own, so an element of a window lying under another is
  // not found.
  if (scene == nullptr || windows == nullptr || windows->NameShowedWindow() != id) return nullptr;
  // Only a window that is up and still: one popping in or out is no place to tap.
  for (auto* window : scene->FindComponents<VARN::BaseWindow>()) {
    if (window->TypeName() != id || !window->IsActive || window->IsInProcess) continue;
    // A matching window without this path does not end the search; another of the same type may
    // have it.
    if (engine::Node* node = window->GetNode()->Find(path)) return node;
  }
  return nullptr;
}

std::optional<UI::TargetSpot> HubTarget::Spot() const {
  if (kind == Kind::Hud) {
    // Any element of the interface can be shown; only a button can be pressed.
    engine::Scene* scene = ActiveScene();
    engine::Node* hud = scene ? scene->Root()->Find("Interface") : nullptr;
    engine::Node* node = hud ? hud->Find(path) : nullptr;
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || !node->IsActiveInHierarchy()) return std::nullopt;
    if (auto* button = node->GetComponent<engine::Button>(); button && !button->interactable)
      return std::nullopt;
    engine::Rect r = rect->ScreenRect();
    if (r.Empty()) return std::nullopt;
    return UI::TargetSpot{r.Center(), r.Size()};
  }
  if (kind == Kind::WindowElement) {
    engine::Node* node = FindWindowNode();
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || !node->IsActiveInHierarchy()) return std::nullopt;
    if (auto* button = node->GetComponent<engine::Button>(); button && !button->interactable)
      return std::nullopt;
    engine::Rect r = rect->ScreenRect();
    if (r.Empty()) return std::nullopt;
    return UI::TargetSpot{r.Center(), r.Size()};
  }
  if (kind != Kind::Building) return SpotOf(FindButton());
  Hub::IncomeObjectNode* node = FindNode(id);
  engine::Node* area = node ? node->focusArea.Get() : nullptr;
  engine::Camera* camera = engine::Camera::Main();
  if (area == nullptr || camera == nullptr || !area->IsActiveInHierarchy()) return std::nullopt;
  // This size serves when the focus area has no BoxCollider. The centre is then raised by 0.4 of
  // the height, here 3 * 0.4 = 1.2 units above the area's position.
  glm::vec3 size{4, 3, 4};
  if (auto* box = area->GetComponent<engine::BoxCollider>()) size = box->size;
  glm::vec3 centre = area->WorldPosition() + glm::vec3(0, size.y * 0.4f, 0);
  glm::vec3 onScreen = camera->WorldToScreen(centre);
  // Projecting a second point shows how large the building looks from the present camera. With the
  // default size it lies 4 * 0.6 = 2.4 units along x; the horizontal distance on screen becomes
  // the radius, at least 40, so the spot is at least 80 across.
  glm::vec3 side = camera->WorldToScreen(centre + glm::vec3(std::max(size.x, size.z) * 0.6f, 0, 0));
  float radius = std::max(40.0f, std::abs(side.x - onScreen.x));
  return UI::TargetSpot{{onScreen.x, onScreen.y}, {radius * 2, radius * 2}};
}

// Only kinds tied to an income object have a place in the world. The height is dropped, so a node
// at (3, 2, 5) gives (3, 0, 5).
std::optional<glm::vec3> HubTarget::WorldPoint() const {
  if (kind != Kind::Building && kind != Kind::PurchaseButton) return std::nullopt;
  Hub::IncomeObjectNode* node = FindNode(id);
  if (node == nullptr) return std::nullopt;
  glm::vec3 p = node->GetNode()->WorldPosition();
  return glm::vec3(p.x, 0, p.z);
}

// Returns whether something was pressed. A building is clicked through the ClickableCollider on
// its focus area, other kinds through their Button.
bool HubTarget::Press() const {
  if (kind == Kind::Building) {
    Hub::IncomeObjectNode* node = FindNode(id);
    engine::Node* area = node ? node->focusArea.Get() : nullptr;
    auto* click = area ? area->GetComponent<MyGame::Hub::ClickableCollider>() : nullptr;
    if (click == nullptr) return false;
    click->OnPointerClick();
    return true;
  }
  engine::Button* button = FindButton();
  if (button == nullptr || !SpotOf(button)) return false;
  button->Press();
  return true;
}

bool HubTarget::Unobstructed() const {
  VARN::IWindowsManager* windows = Windows();
  if (windows == nullptr) return true;
  // A window element needs its own window to be the shown one, whereas for the other kinds an
  // active window of any sort is in the way.
  if (kind == Kind::WindowElement) return windows->NameShowedWindow() == id;
  return !windows->HasActiveWindows();
}

std::string HubTarget::Describe() const {
  switch (kind) {
    case Kind::None:
      return "nothing";
    case Kind::PurchaseButton:
      return "the build button of \"" + id + "\"";
    case Kind::Building:
      return "the building \"" + id + "\"";
    case Kind::Hud:
      return "the interface's \"" + path + "\"";
    case Kind::WindowElement:
      return "\"" + path + "\" in " + id;
  }
  return "nothing";
}

}  // namespace FENK::Tutorial
