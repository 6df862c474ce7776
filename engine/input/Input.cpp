#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
struct InputState {
  glm::vec2 pointer{0.0f};
  std::array<bool, 3> held{};
  std::array<bool, 3> down{};
  std::array<bool, 3> up{};
  float wheel = 0;
  std::vector<Touch> touches;
  std::vector<KeyCode> keysDown;
  glm::vec3 acceleration{0.0f};
};
InputState& S() {
  static InputState state;
  return state;
}
bool Valid(int button) { return button >= 0 && button < 3; }
}  // namespace

glm::vec2 Input::PointerPosition() { return S().pointer; }
bool Input::GetMouseButton(int b) { return Valid(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return Valid(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return Valid(b) && S().up[b]; }
float Input::MouseWheel() { return S().wheel; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) return Touch{};
  return S().touches[index];
}
bool Input::GetKeyDown(KeyCode key) {
  return std::find(S().keysDown.begin(), S().keysDown.end(), key) != S().keysDown.end();
}
glm::vec3 Input::Acceleration() { return S().acceleration; }

void Input::BeginFrame() {
  S().down.fill(false);
  S().up.fill(false);
  S().wheel = 0;
  S().keysDown.clear();
  // Ended touches are reported for one frame only.
  std::erase_if(S().touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : S().touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}
void Input::SetPointerPosition(glm::vec2 position) { S().pointer = position; }
void Input::SetMouseButton(int b, bool down) {
  if (!Valid(b) || S().held[b] == down) return;
  S().held[b] = down;
  (down ? S().down : S().up)[b] = true;
}
void Input::AddMouseWheel(float steps) { S().wheel += steps; }
void Input::SetTouches(std::vector<Touch> touches) { S().touches = std::move(touches); }
void Input::PressKey(KeyCode key) { S().keysDown.push_back(key); }
void Input::SetAcceleration(glm::vec3 a) { S().acceleration = a; }
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
