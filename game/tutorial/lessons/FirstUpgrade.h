#pragma once
#include "game/tutorial/lessons/LessonTutorial.h"

namespace MyGame::Tutorial::UI {

// Opens the oil well's window and buys its first income level there.
class FirstUpgrade : public FENK::Tutorial::LessonTutorial {
 public:
  static constexpr const char* ID = "FirstUpgrade";
  static constexpr const char* WINDOW = "UpgradeObjectWindow";
  FirstUpgrade();

 protected:
  int32_t ResumeStep() const override;
};

}  // namespace MyGame::Tutorial::UI
