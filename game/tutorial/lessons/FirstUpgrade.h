#pragma once
#include "game/tutorial/lessons/LessonTutorial.h"

namespace MyGame::Tutorial::UI {

// Opens the oil well's window, buys an income level there and closes it again.
class FirstUpgrade : public FENK::Tutorial::LessonTutorial {
 public:
  static constexpr const char* ID = "FirstUpgrade";
  static constexpr const char* WINDOW = "UpgradeObjectWindow";
  FirstUpgrade();

 protected:
  int32_t ResumeStep() const override;
};

}  // namespace MyGame::Tutorial::UI
