#pragma once
#include <string>

#include "game/tutorial/lessons/LessonTutorial.h"

namespace MyGame::Tutorial::UI {

// One word about a window the first time it opens after the introduction: what part of it
// means, lit up, and a tap to go on.
class WindowLesson : public FENK::Tutorial::LessonTutorial {
 protected:
  WindowLesson(const char* id, const char* window, const char* element, const char* text);
};

// Speed levels and the cycle time, in a building's window.
class SpeedUpgrades : public WindowLesson {
 public:
  static constexpr const char* ID = "SpeedUpgrades";
  SpeedUpgrades();
};

// Managers, their cards and coins, in the manager's window.
class FirstManager : public WindowLesson {
 public:
  static constexpr const char* ID = "FirstManager";
  FirstManager();
};

// The list of every building's income.
class ObjectsIncome : public WindowLesson {
 public:
  static constexpr const char* ID = "ObjectsIncome";
  ObjectsIncome();
};

// After the first welcome back: income while away, and its cap.
class OfflineIncome : public WindowLesson {
 public:
  static constexpr const char* ID = "OfflineIncome";
  OfflineIncome();
};

}  // namespace MyGame::Tutorial::UI
