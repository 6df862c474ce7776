#pragma once
#include <memory>
#include <string>

namespace VARN {
class Options;
}

namespace FENK::Hub {

// The one door the interface and the buildings use to open windows: it asks the framework's
// windows manager, so every window of the hub stacks, dims and waits like any other.
class HudWindows {
 public:
  // True while a window is on screen or waits to be shown.
  static bool HasActiveWindows();
  // Asks the windows manager to show `name`. False (logged) when there is no windows manager or
  // the scene's container has no template of that name; true when the request was taken, even
  // if it waits for the windows on screen to close first.
  static bool ShowWindow(const std::string& name, std::shared_ptr<VARN::Options> options = nullptr);
};

}  // namespace FENK::Hub
