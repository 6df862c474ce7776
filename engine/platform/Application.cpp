/*
 * Holds the process-wide application state and answers queries from it. Platform code pushes focus
 * changes and quit requests in; the main loop and game code read them back. Quitting only sets a
 * flag, so the running frame finishes and the loop has to poll for it. Screen size comes from the
 * current render context if there is one, otherwise from the stored value, and the safe area is
 * worked out from that.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {
struct AppState {
  Event<bool> focusChanged;
  bool focused = true;
  bool quit = false;
  bool multiTouch = true;
  std::function<bool(const std::string&)> opener;
  glm::ivec2 screen{540, 960};
  Application::SafeInsets insets;
};
// Built on first use, so calls made during static initialisation elsewhere find it ready.
AppState& State() {
  static AppState state;
  return state;
}
}  // namespace

Event<bool>& Application::OnFocusChanged() { return State().focusChanged; }

void Application::NotifyFocus(bool focused) {
  // Repeated reports stop here: a window minimised and then hidden raises one event. The flag is
  // stored before the event, so handlers calling IsFocused see the new value.
  if (State().focused == focused) return;
  State().focused = focused;
  State().focusChanged.Invoke(focused);
}

bool Application::IsFocused() { return State().focused; }
void Application::Quit() { State().quit = true; }
bool Application::IsQuitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

bool Application::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("not opening \"" + url + "\": only http and https links are opened");
    return false;
  }
  if (State().opener) return State().opener(url);
  return SDL_OpenURL(url.c_str()) == 0;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  State().opener = std::move(opener);
}

void Application::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }
bool Application::MultiTouchEnabled() { return State().multiTouch; }

glm::ivec2 Application::ScreenSize() {
  if (RenderContext* context = RenderContext::Current()) return context->OutputSize();
  return State().screen;
}

void Application::SetScreenSize(glm::ivec2 size) { State().screen = size; }

glm::vec4 Application::SafeArea() {
  glm::vec2 screen = glm::vec2(ScreenSize());
  const SafeInsets& in = State().insets;
  // Insets larger than the screen leave an empty area at the safe side rather than a negative
  // size, which every layout reading this would have to guard against.
  float left = std::clamp(in.left, 0.0f, screen.x);
  float bottom = std::clamp(in.bottom, 0.0f, screen.y);
  // Negative insets count as zero. On a 540x960 screen with top 40 and bottom 20 the result is {0,
  // 20, 540, 900}.
  float width = std::max(0.0f, screen.x - left - std::max(0.0f, in.right));
  float height = std::max(0.0f, screen.y - bottom - std::max(0.0f, in.top));
  return {left, bottom, width, height};
}

void Application::SetSimulatedSafeInsets(const SafeInsets& insets) { State().insets = insets; }
Application::SafeInsets Application::SimulatedSafeInsets() { return State().insets; }

}  // namespace engine
