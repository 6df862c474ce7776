/*
 * Builds tutorials of a single Explain lesson, so the first tap to continue completes them. The
 * subclasses only supply the id, window, element path and text key.
 */
#include "game/tutorial/lessons/WindowLesson.h"

namespace MyGame::Tutorial::UI {

using FENK::Tutorial::HubTarget;
using Kind = HubTarget::Kind;

WindowLesson::WindowLesson(const char* id, const char* window, const char* element,
                           const char* text) {
  Id = id;
  HubTarget target;
  // Without an element the target stays Kind::None, and the text is shown with nothing lit up.
  if (element != nullptr) target = {Kind::WindowElement, window, element};
  _lessons = {Explain(text, target)};
}

SpeedUpgrades::SpeedUpgrades()
    : WindowLesson(ID, "UpgradeObjectWindow", "Panel/Body/Speed", "str_tutorial_speed") {}

FirstManager::FirstManager()
    : WindowLesson(ID, "UpgradeManagerWindow", "Panel/Cards", "str_tutorial_manager") {}

ObjectsIncome::ObjectsIncome()
    : WindowLesson(ID, "ObjectsIncomeWindow", "Safe/Panel/List", "str_tutorial_objects_income") {}

// Shown once the welcome-back window has gone: the coins it paid are on the counter.
OfflineIncome::OfflineIncome() : WindowLesson(ID, nullptr, nullptr, "str_tutorial_offline_income") {
  // Replaces the lesson made by the base constructor, which can only point inside a window.
  _lessons = {
      Explain("str_tutorial_offline_income", {Kind::Hud, "", "TopPanel/Safe/Bar/Row/Soft"})};
}

}  // namespace MyGame::Tutorial::UI
