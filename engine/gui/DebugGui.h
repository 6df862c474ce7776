#pragma once
// Dear ImGui for debug tools, drawn over everything else. Tools either call ImGui:: from their
// Update (a frame is open from input polling until drawing), or register a drawer:
//   int id = DebugGui::AddDrawer([this] {
//     ImGui::Begin("Cheats");
//     if (ImGui::Button("+1M cash")) AddCash();
//     ImGui::End();
//   });
// When ImGui wants the pointer or keyboard (a window under the mouse, a text field focused) the
// game's input does not see those events. Without a window (unit tests) nothing is open:
// Available() is false, drawers are kept but not called, and ImGui:: calls must not be made.
#include <functional>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class DebugGui {
 public:
  static bool Available();
  static bool WantsPointer();
  static bool WantsKeyboard();
  static int AddDrawer(std::function<void()> drawer);
  static void RemoveDrawer(int id);

  // The platform's side.
  static bool Init(SDL_Window* window, SDL_Renderer* renderer);
  static void Shutdown();
  // True when ImGui takes the event for itself.
  static bool ProcessEvent(const SDL_Event& event);
  static void NewFrame(float deltaSeconds);
  static void Render();
};

}  // namespace engine
