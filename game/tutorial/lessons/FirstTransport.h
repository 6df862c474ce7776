#pragma once
#include "game/tutorial/lessons/LessonTutorial.h"

namespace MyGame::Tutorial::UI {

// Opens the trucks' list and hires the first transport line.
class FirstTransport : public FENK::Tutorial::LessonTutorial {
 public:
  static constexpr const char* ID = "FirstTransport";
  static constexpr const char* WINDOW = "TransportWindow";
  static constexpr const char* LINE = "tanker_truck";
  FirstTransport();

 protected:
  int32_t ResumeStep() const override;
};

}  // namespace MyGame::Tutorial::UI
