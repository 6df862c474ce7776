#pragma once
#include "game/tutorial/lessons/LessonTutorial.h"

namespace MyGame::Tutorial::UI {

// Waits, unseen, until the pump jack opens up and can be paid for, then shows where to build
// it.
class SecondBuilding : public FENK::Tutorial::LessonTutorial {
 public:
  static constexpr const char* ID = "SecondBuilding";
  SecondBuilding();

 protected:
  int32_t ResumeStep() const override;
};

}  // namespace MyGame::Tutorial::UI
