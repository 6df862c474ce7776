#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// The application as the platform sees it: focus, quit, links and a few device facts. The
// window (or a script in headless runs) reports focus changes through NotifyFocus.
class Application {
 public:
  static Event<bool>& OnFocusChanged();
  static void NotifyFocus(bool focused);
  static bool IsFocused();

  static void Quit();
  static bool IsQuitRequested();
  static void ResetQuit();

  // Opens a link in the system browser; only http and https links are opened.
  static bool OpenURL(const std::string& url);
  // Tests replace the opener to see what would be opened.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);

  static void SetMultiTouchEnabled(bool enabled);
  static bool MultiTouchEnabled();

  static std::string ProductName() { return "Fuel Hub"; }

  // The screen (window output) in pixels; what was set last when nothing is drawn (tests).
  static glm::ivec2 ScreenSize();
  static void SetScreenSize(glm::ivec2 size);

  // The part of the screen free of notches and rounded corners, in pixels from the bottom-left
  // (x, y, width, height). A desktop window is all safe area; a simulated inset (set from the
  // command line, to try phone layouts) is taken off the current screen's edges.
  static glm::vec4 SafeArea();
  struct SafeInsets {
    float top = 0, bottom = 0, left = 0, right = 0;
  };
  static void SetSimulatedSafeInsets(const SafeInsets& insets);
  static SafeInsets SimulatedSafeInsets();
};

}  // namespace engine
