/*
 * Keeps one shared snapshot of pointer, buttons, wheel, touches, keys and acceleration, which the
 * getters read. BeginFrame must run before the frame's reports: it clears the one-frame values and
 * drops ended touches, while held buttons, the pointer and live touches carry over. The setters
 * then fold events into the snapshot, and touch deltas add up until the next BeginFrame. There is
 * no locking, so readers and writers must not run at the same time.
 */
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
// The button arrays have three entries; any other index reads as not pressed and is ignored when
// set.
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
  // A finger that sends no event this frame still has an entry, resting with a zero delta.
  for (auto& t : S().touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}
void Input::SetPointerPosition(glm::vec2 position) { S().pointer = position; }
void Input::SetMouseButton(int b, bool down) {
  // Repeating the current state raises no flag. A press and release within one frame set both down
  // and up and leave held false.
  if (!Valid(b) || S().held[b] == down) return;
  S().held[b] = down;
  (down ? S().down : S().up)[b] = true;
}
void Input::AddMouseWheel(float steps) { S().wheel += steps; }
void Input::SetTouches(std::vector<Touch> touches) { S().touches = std::move(touches); }
namespace {
Touch* FindTouch(int fingerId) {
  // An entry that ended this frame is passed over, so the same finger id can land again before the
  // next BeginFrame and get a second entry.
  for (auto& t : S().touches)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      return &t;
  return nullptr;
}
}  // namespace

void Input::TouchBegan(int fingerId, glm::vec2 position) {
  // A second begin for a finger that is already down counts as movement; its phase is left as it
  // was.
  if (Touch* t = FindTouch(fingerId)) {
    t->deltaPosition += position - t->position;
    t->position = position;
    return;
  }
  S().touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
}

void Input::TouchMoved(int fingerId, glm::vec2 position) {
  Touch* t = FindTouch(fingerId);
  // A move without a known begin starts the touch at this position, with a zero delta.
  if (t == nullptr) return TouchBegan(fingerId, position);
  // Moves from x 100 to 110 and then 125 in one frame add 10 and 15, so the delta is 25.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A finger that landed this frame keeps Began even if it slides, so readers do not miss the
  // landing.
  if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

void Input::TouchEnded(int fingerId, glm::vec2 position, bool canceled) {
  Touch* t = FindTouch(fingerId);
  if (t == nullptr) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

std::optional<Pinch> Input::GetPinch() {
  auto& touches = S().touches;
  // Just the first two entries are considered: if either has ended there is no pinch this frame,
  // even with a third finger down.
  if (touches.size() < 2) return std::nullopt;
  const Touch& a = touches[0];
  const Touch& b = touches[1];
  auto live = [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  };
  if (!live(a) || !live(b)) return std::nullopt;
  // Taking off the delta gives each finger's place a frame ago. Fingers now at x 100 and 300 with
  // deltas -10 and +10 were at 110 and 290, so the distance went from 180 to 200 and Scale() is
  // about 1.11.
  glm::vec2 pa = a.position - a.deltaPosition, pb = b.position - b.deltaPosition;
  // A finger that just landed has no previous place: the pinch starts from now.
  if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began)
    pa = a.position, pb = b.position;
  Pinch p;
  p.center = (a.position + b.position) * 0.5f;
  p.previousCenter = (pa + pb) * 0.5f;
  p.distance = glm::length(a.position - b.position);
  p.previousDistance = glm::length(pa - pb);
  return p;
}

const std::vector<KeyCode>& Input::KeysDown() { return S().keysDown; }

void Input::PressKey(KeyCode key) { S().keysDown.push_back(key); }
void Input::SetAcceleration(glm::vec3 a) { S().acceleration = a; }
// Held buttons and live touches vanish without an up flag or an ended phase.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine

namespace engine {
// The match is exact and case-sensitive. Two names can give one key: "back" is Escape and "enter"
// is Return.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  static const std::pair<std::string_view, KeyCode> NAMES[] = {
      {"escape", KeyCode::Escape}, {"back", KeyCode::Escape},
      {"space", KeyCode::Space},   {"return", KeyCode::Return},
      {"enter", KeyCode::Return},  {"backspace", KeyCode::Backspace},
      {"left", KeyCode::Left},     {"right", KeyCode::Right},
      {"up", KeyCode::Up},         {"down", KeyCode::Down},
      {"tab", KeyCode::Tab},       {"minus", KeyCode::Minus},
      {"plus", KeyCode::Plus},     {"backquote", KeyCode::Backquote},
      {"f1", KeyCode::F1},         {"f2", KeyCode::F2},
      {"f3", KeyCode::F3},         {"f4", KeyCode::F4},
      {"f5", KeyCode::F5},         {"f6", KeyCode::F6},
      {"f7", KeyCode::F7},         {"f8", KeyCode::F8},
      {"f9", KeyCode::F9},         {"f10", KeyCode::F10},
      {"f11", KeyCode::F11},       {"f12", KeyCode::F12}};
  for (auto& [n, k] : NAMES)
    if (n == name) return k;
  return std::nullopt;
}
}  // namespace engine
