#pragma once
#include <string>
#include <vector>

namespace FENK::Tutorial {

// The tutorials asset against the game's tutorial classes: every record has its class, and
// each class teaches the record's steps with a target for every step that points or waits for
// a tap. One line per problem, naming the tutorial and the step.
class TutorialContentCheck {
 public:
  static std::vector<std::string> Problems();
};

}  // namespace FENK::Tutorial
