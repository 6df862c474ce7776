/*
 * Builds the scene in layers: the world demo without its HUD, a node tagged for the window
 * manager, the button template and last the simulated notch. The buttons act through the
 * WindowsTour component, which is added to the template's root here. If the template cannot be
 * instantiated, building stops after the first two layers.
 */
#include "game/devscenes/WindowsScene.h"

#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/windows/WindowsManager.h"
#include "game/devscenes/WindowsTour.h"
#include "game/devscenes/demo/WorldDemo.h"

namespace FENK {
namespace {

using namespace engine;

// What a phone with the simulated insets would hide: the notch and status bar at the top,
// the home bar at the bottom. Drawn over everything, in screen pixels.
void BuildNotch(Scene& scene) {
  const Application::SafeInsets insets = Application::SimulatedSafeInsets();
  // With no inset on any side not even the canvas is made.
  if (insets.top <= 0 && insets.bottom <= 0 && insets.left <= 0 && insets.right <= 0) return;
  Node* canvas = scene.CreateNode("SimulatedNotch");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->sortingOrder = 2000;
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  // Insets and ScreenSize() serve as canvas units below, so one unit has to stay one screen pixel.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  auto strip = [canvas](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 size, Color color, float radius) {
    Node* node = canvas->CreateChild(name);
    auto* rect = node->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    auto* image = node->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    // Keeps the strips from taking presses meant for what lies beneath them.
    image->raycastTarget = false;
    return node;
  };
  if (insets.top > 0) {
    // Anchors from 0 to 1 stretch it across the width, so the 0 in its size adds nothing; only the
    // height comes from the inset.
    strip("StatusBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, insets.top}, Color::Hex(0x000000, 0.35f), 0);
    strip("Notch", {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
          {Application::ScreenSize().x * 0.42f, insets.top * 0.8f}, Color::Hex(0x05080C),
          insets.top * 0.35f);
  }
  // The bar is centred halfway up the inset: with a bottom inset of 60 its centre is at 30 and its
  // 10 pixels run from 25 to 35.
  if (insets.bottom > 0)
    strip("HomeBar", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {Application::ScreenSize().x * 0.36f, 10},
          Color::Hex(0x05080C, 0.85f), 5)
        ->GetComponent<RectTransform>()
        ->anchoredPosition = {0, insets.bottom * 0.5f};
}

void BuildWindowsScene(Scene& scene) {
  WorldDemoOptions world;
  world.barrels = 600;
  world.hud = false;
  BuildWorldDemo(scene, world);

  Node* windows = scene.CreateNode("Windows");
  windows->SetTag(VARN::WindowsManager::MANAGER_TAG);

  std::string error;
  Node* hud = Template::Instantiate("Templates/DevScenes/WindowsHud", scene.Root(), &error);
  if (hud == nullptr) {
    Log::Error("Windows scene: " + error);
    return;
  }
  auto* tour = hud->AddComponent<WindowsTour>();
  // A path or Button missing from the template just leaves that action without its button.
  if (Node* message = hud->Find("Safe/Message"))
    if (auto* button = message->GetComponent<Button>())
      button->onClick.AddListener(tour, &WindowsTour::ShowMessage);
  if (Node* start = hud->Find("Safe/Tour"))
    if (auto* button = start->GetComponent<Button>())
      button->onClick.AddListener(tour, &WindowsTour::StartTour);
  BuildNotch(scene);
}

}  // namespace

void RegisterWindowsScene() { SceneLoader::RegisterBuilder("Windows", BuildWindowsScene); }

}  // namespace FENK
