#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode {
  None,
  Escape,
  Space,
  Return,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  Tab,
  Minus,
  Plus,
  Backquote,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12
};

// "escape", "space", "f1", "backquote"...; nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin top-left
  glm::vec2 deltaPosition{0.0f};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// Two fingers on the screen: where they are now and a frame ago. Scale() > 1 means the fingers
// moved apart this frame (zoom in).
struct Pinch {
  glm::vec2 center{0.0f};
  glm::vec2 previousCenter{0.0f};
  float distance = 0;
  float previousDistance = 0;
  float Scale() const { return previousDistance > 0 ? distance / previousDistance : 1.0f; }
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
  // The first two touches when both are down (and neither ended this frame).
  static std::optional<Pinch> GetPinch();
  static bool KeyDownThisFrame() { return !KeysDown().empty(); }
  static const std::vector<KeyCode>& KeysDown();

  // The platform's side: start a frame (clears the "this frame" flags), then report.
  static void BeginFrame();
  static void SetPointerPosition(glm::vec2 position);
  static void SetMouseButton(int button, bool down);
  static void AddMouseWheel(float steps);
  static void SetTouches(std::vector<Touch> touches);
  // One finger's events as they arrive; deltas add up over the frame. A finger that begins
  // and ends within one frame is reported as ended.
  static void TouchBegan(int fingerId, glm::vec2 position);
  static void TouchMoved(int fingerId, glm::vec2 position);
  static void TouchEnded(int fingerId, glm::vec2 position, bool canceled = false);
  static void PressKey(KeyCode key);
  static void SetAcceleration(glm::vec3 acceleration);
  static void Reset();
};

}  // namespace engine
