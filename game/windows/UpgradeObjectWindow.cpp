/*
 * Shows one income building with its income and speed upgrades and its manager, and steps to
 * neighbouring buildings in place. Initialize validates the data, fits the width and subscribes;
 * InitView sets what depends on the building, and UpdateView hands one state snapshot to both
 * panels. SwitchTo changes _info.ObjectId and runs InitView again, so the arrows need no new
 * window. OnTrigger repaints for the current building or its manager, and closing or destruction
 * ends the subscription.
 */
#include "game/windows/UpgradeObjectWindow.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"
#include "game/Game.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/hub/camera/CameraController.h"

namespace FENK {

namespace {
std::string PlainNumber(float value) {
  // Cycle lengths are quarter seconds at their finest: "4", "3.5", "2.25".
  char buffer[32];
  // Trimming turns "4.00" into "4" and "2.25" stays whole; the point keeps zeros of the whole
  // part, so 10 does not become 1.
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}
}  // namespace

std::string UpgradeObjectWindow::GroupIcon(const std::string& objectId) {
  const IncomeObject* object = Databases::Infrastructure().GetIncomeObject(objectId);
  // An id missing from the database still gets a path, that of the "spawners" group.
  return "Sprites/Icons/Group_" + (object != nullptr ? object->Group : std::string("spawners"));
}

void UpgradeObjectWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  const Data* info = std::any_cast<Data>(&data);
  // The null test guards the lookup beside it: any_cast gives null when the data is empty or of
  // another type.
  if (info == nullptr || Databases::Infrastructure().GetIncomeObject(info->ObjectId) == nullptr) {
    const std::string why = info == nullptr
                                ? std::string("shown without its data")
                                : "no income object \"" + info->ObjectId + "\" in the database";
    // ObjectId() is promised to be empty when the window has no data, so the building of an
    // earlier showing is dropped before closing.
    _info = Data{};
    CloseUnshown(why, [this] { Unregister(); });
    return;
  }
  _info = *info;
  AdaptLayout();
  InitView();
  if (auto* button = _prevButton.Get()) {
    // Initialize may run again on the same window; a leftover listener would make one click step
    // more than one building.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &UpgradeObjectWindow::ShowPrevious);
  }
  if (auto* button = _nextButton.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &UpgradeObjectWindow::ShowNext);
  }
  if (!_registered) {
    VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &UpgradeObjectWindow::OnTrigger);
    _registered = true;
  }
}

// Widens the panel on screens less tall than 16:9 and otherwise restores the template's width. It
// leaves the width alone when the screen size is not yet positive, which also avoids dividing by
// zero.
void UpgradeObjectWindow::AdaptLayout() {
  auto* hub = _hub.Get();
  auto* ui = engine::UiSystem::Current();
  if (hub == nullptr || ui == nullptr) return;
  // Stored just once, while still negative. Reading sizeDelta again on a later showing would take
  // the widened value and scale it a second time.
  if (_hubWidth < 0) _hubWidth = hub->sizeDelta.x;
  glm::vec2 screen = ui->ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  // Height over width: a 900 by 1200 screen gives 1.33, below 1.78, so a template width of 600
  // becomes 600 * 1.78 / 1.33, about 800.
  const float r = screen.y / screen.x;
  constexpr float TALL = 16.0f / 9.0f;
  // A squatter screen than 16:9 is wider in canvas units: the panel takes the room.
  hub->sizeDelta.x = TALL - r > 0 ? _hubWidth * TALL / r : _hubWidth;
}

void UpgradeObjectWindow::InitView() {
  const std::string& id = _info.ObjectId;
  if (auto* name = _name.Get()) name->Fill("str_object_income_" + id + "_name");
  if (auto* icon = _icon.Get()) icon->sprite = GroupIcon(id);
  if (auto* panel = _incomePanel.Get()) panel->InitView(id);
  if (auto* panel = _speedPanel.Get()) panel->InitView(id);
  // Must precede UpdateView, which passes _managerId to the speed panel's lock check; the other
  // order would judge the new building by the old manager.
  SetManager();
  UpdateView();
}

void UpgradeObjectWindow::SetManager() {
  const Manager* manager = Databases::Infrastructure().GetManagerByObjectId(_info.ObjectId);
  // A building without a manager shows no card and gates nothing on one: the manager of the
  // building shown before must not carry over to it.
  _managerId = manager != nullptr ? manager->Id : std::string();
  if (auto* preview = _managerPreview.Get()) {
    preview->GetNode()->SetActive(manager != nullptr);
    if (manager != nullptr) preview->Initialize(manager->Id);
  }
}

// Both panels and the labels read the same state, so they agree with one another. Without the
// controller or the level data the earlier contents stay.
void UpgradeObjectWindow::UpdateView() {
  if (Game::IncomeObjects == nullptr) return;
  ObjectState state = Game::IncomeObjects->Model().GetStateFull(_info.ObjectId);
  if (!state.Data) return;
  if (auto* label = _incomeValue.Get())
    label->text = BigIntegerExtension::ToFormatString(state.Data->Income);
  if (auto* label = _speedValue.Get())
    label->Fill("str_second_format", {PlainNumber(state.Data->Speed)});
  if (auto* panel = _incomePanel.Get()) panel->UpdateView(state);
  if (auto* panel = _speedPanel.Get()) {
    panel->UpdateView(state);
    // An empty _managerId, meaning the building has no manager, makes this check clear the lock.
    panel->CheckUnlockCondition(state, _managerId);
  }
}

void UpgradeObjectWindow::ShowPrevious() {
  if (Game::IncomeObjects != nullptr)
    SwitchTo(Game::IncomeObjects->Model().GetObjectOnLeft(_info.ObjectId));
}

void UpgradeObjectWindow::ShowNext() {
  if (Game::IncomeObjects != nullptr)
    SwitchTo(Game::IncomeObjects->Model().GetObjectOnRight(_info.ObjectId));
}

void UpgradeObjectWindow::SwitchTo(const std::string& id) {
  // An empty id or the building already shown changes nothing, so the animation and the camera are
  // not started for a step that leads nowhere.
  if (!IsInitialize || id.empty() || id == _info.ObjectId) return;
  // Set before InitView, which reads the building from _info. The subscription needs no change, as
  // OnTrigger compares against the current id.
  _info.ObjectId = id;
  if (auto* animator = _animator.Get())
    if (animator->HasState("Show")) animator->Play("Show");
  if (auto* camera = MyGame::Hub::CameraController::Instance) camera->ApplyFocus(id);
  InitView();
}

void UpgradeObjectWindow::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
  // Both branches below read the first argument, so a trigger without any is dropped here.
  if (args.empty()) return;
  if ((trigger == VARN::Trigger::IncomeObjectUpgraded ||
       trigger == VARN::Trigger::IncomeObjectUpgradedSpeed) &&
      args[0] == _info.ObjectId) {
    UpdateView();
  } else if (trigger == VARN::Trigger::ManagerUpgraded && !_managerId.empty() &&
             args[0] == _managerId) {
    // A manager's level can lift the speed lock, so the whole view is repainted and not just the
    // manager card.
    UpdateView();
    if (auto* preview = _managerPreview.Get()) preview->UpdateView();
  }
}

void UpgradeObjectWindow::Close(std::function<void()> onClose) {
  BaseWindow::Close(std::move(onClose));
  Unregister();
}

void UpgradeObjectWindow::OnDestroy() {
  Unregister();
  BaseWindow::OnDestroy();
}

// Called from Close, OnDestroy and the destructor; the flag turns every call after the first into
// a no-op and lets a later Initialize subscribe again.
void UpgradeObjectWindow::Unregister() {
  if (!_registered) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &UpgradeObjectWindow::OnTrigger);
  _registered = false;
}

}  // namespace FENK
