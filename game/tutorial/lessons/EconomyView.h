#pragma once
#include <cstdint>
#include <string>

namespace FENK::Tutorial {

// What the tutorials read of the economy to resume at a sound step; zero or false while the
// hub's controllers are not there.
struct EconomyView {
  static int32_t Level(const std::string& objectId);
  static bool IsUnlocked(const std::string& objectId);
  static bool IsHired(const std::string& transportId);
  // The window on top; "" when none is.
  static std::string ShownWindow();
  static bool HasWindows();
  // Whether this scene's window container has the window, so it can be opened here.
  static bool CanOpen(const std::string& window);
};

}  // namespace FENK::Tutorial
