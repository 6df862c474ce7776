#pragma once
#include "game/tutorial/lessons/LessonTutorial.h"

namespace MyGame::Tutorial::UI {

// A new game's first minute: build the oil well, watch it pump, see the first barrel pay.
class FirstBuilding : public FENK::Tutorial::LessonTutorial {
 public:
  static constexpr const char* ID = "FirstBuilding";
  FirstBuilding();

 protected:
  int32_t ResumeStep() const override;
};

}  // namespace MyGame::Tutorial::UI
