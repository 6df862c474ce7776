#pragma once
#include <string>

namespace FENK::Tutorial {

// What the tutorials read of the economy to resume at a sound step; zero or false while the
// hub's controllers are not there.
struct EconomyView {
  static int32_t Level(const std::string& objectId);
  static bool IsUnlocked(const std::string& objectId);
  static bool IsHired(const std::string& transportId);
  static std::string ShownWindow();
};

}  // namespace FENK::Tutorial
