#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class KeyCode { None, Escape, Space, Return, Backspace, Left, Right, Up, Down, F1, F2, F3 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin top-left
  glm::vec2 deltaPosition{0.0f};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// What the player did this frame. The platform (or a replayed script) fills it once per frame
// before anything reads it; readers never see a half-updated frame.
class Input {
 public:
  static glm::vec2 PointerPosition();
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButtonUp(int button);    // went up this frame
  static float MouseWheel();                   // wheel steps this frame, up positive
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);  // went down this frame; Escape is the back key
  static glm::vec3 Acceleration();      // zero on desktop

  // The platform's side: start a frame (clears the "this frame" flags), then report.
  static void BeginFrame();
  static void SetPointerPosition(glm::vec2 position);
  static void SetMouseButton(int button, bool down);
  static void AddMouseWheel(float steps);
  static void SetTouches(std::vector<Touch> touches);
  static void PressKey(KeyCode key);
  static void SetAcceleration(glm::vec3 acceleration);
  static void Reset();
};

}  // namespace engine
