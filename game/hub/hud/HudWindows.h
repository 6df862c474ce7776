#pragma once
#include <string>

namespace FENK::Hub {

// The interface's door to the windows service: whether a window is on screen, and showing one
// by name with empty options. While the service has no windows manager a show request is only
// logged and nothing is on screen.
class HudWindows {
 public:
  static bool HasActiveWindows();
  // False when the window could not be shown.
  static bool ShowWindow(const std::string& name);
};

}  // namespace FENK::Hub
