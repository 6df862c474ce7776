/*
 * Moves the hub's camera rig over the ground plane and zooms by changing the orthographic size.
 * Update advances the zoom and move animations first and then handles input, which pinches or pans
 * only while no focus or matching animation holds the camera. Presses enter through OnPointerDown
 * and OnPointerUp, which HandleInput calls itself when no relay is enabled; a release without drag
 * or zoom becomes a tap. The borders depend on the size, so a size change has to be followed by
 * AdjustBordersToScreenState and then CheckBounds.
 */
#include "game/hub/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "framework/core/root/Varn.h"
#include "game/hub/camera/CameraFocusArea.h"
#include "game/hub/camera/ClickableCollider.h"

namespace MyGame::Hub {
using engine::Input;
using engine::TouchPhase;

namespace {
// The inertia is tuned per frame of a 60 Hz screen; other rates are scaled to it so a fling
// glides the same distance on every phone.
constexpr float REFERENCE_FRAME = 1.0f / 60.0f;
constexpr float INERTIA_BLEND = 0.5f;
// Applied per reference frame: at 30 Hz a frame counts as two, so the inertia shrinks by 0.88 *
// 0.88, about 0.77.
constexpr float INERTIA_DECAY = 0.88f;
// Ends the glide: an inertia of 0.4 falls below this after 21 reference frames, about a third of a
// second.
constexpr float INERTIA_STOP = 0.03f;
// Limits the step, not the stored inertia: a fling of 2.0 moves 0.4 per reference frame until it
// has decayed below that.
constexpr float INERTIA_MAX_STEP = 0.4f;
constexpr float DRAG_START_DISTANCE = 0.1f;
constexpr float FOCUS_DURATION = 1.0f;

int ActiveTouches() {
  int count = 0;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    TouchPhase phase = Input::GetTouch(i).phase;
    if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) ++count;
  }
  return count;
}

bool PrimaryWentDown() {
  if (Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < Input::TouchCount(); ++i)
    if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
  return false;
}

bool PrimaryHeld() { return Input::GetMouseButton(0) || ActiveTouches() > 0; }

// True only when the last finger lifts: with two touches listed and one of them ended, the other
// is still active. With no touches listed the mouse alone decides.
bool PrimaryWentUp() {
  if (Input::GetMouseButtonUp(0)) return true;
  if (Input::TouchCount() == 0) return false;
  return ActiveTouches() == 0;
}

glm::vec3 Limit(glm::vec3 v, float length) {
  float l = glm::length(v);
  // A zero vector is never longer than the limit, so it does not reach the division.
  return l > length ? v * (length / l) : v;
}
}  // namespace

CameraController::~CameraController() {
  if (Instance == this) Instance = nullptr;
}

// A count rather than a flag, so several relays can be enabled at once; each must report its
// disabling once, or HandleInput would misjudge whether it has to take presses itself.
void CameraController::RelayEnabled(bool enabled) { _relays += enabled ? 1 : -1; }

void CameraController::Awake() {
  engine::Node* rig = GetNode();
  if (!cameraTransform) {
    if (auto* camera = rig->GetComponentInChildren<engine::Camera>(true))
      cameraTransform = camera->GetNode();
  }
  if (engine::Node* cameraNode = cameraTransform.Get()) {
    _camera = cameraNode->GetComponent<engine::Camera>();
    // Backs the camera off along its view axis so that the rig's origin lies in the middle of the
    // view: unrotated and with a viewDistance of 50 it sits at (0, 0, -50). Only valid for a
    // direct child, whose local position is relative to the rig.
    if (cameraNode->Parent() == rig)
      cameraNode->localPosition = -(cameraNode->localRotation * glm::vec3(0, 0, 1)) * viewDistance;
  }
  if (_camera == nullptr) _camera = engine::Camera::Main();
  // Taken before anything moves the rig: the reset, the height in CheckBounds and the plane in
  // WorldUnder all rest on it.
  _cameraDefaultPosition = rig->WorldPosition();
  ClickableCollider::ControlsAllowed = true;
  DragControlsAllowed = true;
  _defaultState = CameraState{};
  Instance = this;
  ResetCamera();
  SetMapPosition(_cameraDefaultPosition);
}

void CameraController::Start() {
  AdjustBordersToScreenState();
  SetRigPosition(CheckBounds(MapPosition()));
}

void CameraController::OnDestroy() {
  OnStartDrag.Clear();
  OnEndDrag.Clear();
  OnZoomAnimationEnd.Clear();
  if (Instance == this) Instance = nullptr;
}

glm::vec3 CameraController::MapPosition() const { return GetNode()->WorldPosition(); }

float CameraController::Size() const { return _camera ? _camera->orthographicSize : 0.0f; }

float CameraController::CurrentZoom() const {
  // Relative to the default size: with a default of 10, a size of 5 gives a zoom of 2.
  float size = Size();
  return size > 0 ? zoomCameraSizeDefault / size : 0.0f;
}

void CameraController::SetRigPosition(glm::vec3 position) { GetNode()->SetWorldPosition(position); }

glm::quat CameraController::BoundaryRotation() const {
  return glm::angleAxis(glm::radians(mapRotation), glm::vec3(0, 1, 0));
}

float CameraController::ScreenScale() const {
  if (_camera == nullptr) return 1.0f;
  // Pixel distances are tuned for a screen 960 pixels high, so on one of 1920 the scale is 2.
  return std::max(1, _camera->PixelSize().y) / 960.0f;
}

glm::vec3 CameraController::CheckBounds(glm::vec3 position) const {
  glm::quat rotation = BoundaryRotation();
  // The borders may be turned against the world axes, so the point is clamped in the borders' own
  // frame and then turned back.
  glm::vec3 local = glm::inverse(rotation) * (position - boundaryCenter);
  // The borders are sorted first because AdjustBordersToScreenState can make them cross, and
  // std::clamp needs its lower bound not to exceed the upper one.
  local.x = std::clamp(local.x, std::min(boundaryLeftCurrent, boundaryRightCurrent),
                       std::max(boundaryLeftCurrent, boundaryRightCurrent));
  local.z = std::clamp(local.z, std::min(boundaryBottomCurrent, boundaryTopCurrent),
                       std::max(boundaryBottomCurrent, boundaryTopCurrent));
  glm::vec3 world = boundaryCenter + rotation * local;
  // The rig moves on the ground plane it stood on.
  world.y = _cameraDefaultPosition.y;
  return world;
}

float CameraController::BorderRatio(float aspect) const {
  // The aspect is width over height: 3:4 (0.75) takes the first ratio, 2:3 (0.667) the second, and
  // 9:16 (0.5625) falls through to the narrow one.
  if (aspect >= 0.7f) return zoomBorderRatioUltrawide;
  if (aspect > 0.6f) return zoomBorderRatioWide;
  if (aspect > 0.5625f) return zoomBorderRatioMiddle;
  return zoomBorderRatioNarrow;
}

void CameraController::AdjustBordersToScreenState() {
  glm::ivec2 pixels = _camera ? _camera->PixelSize() : glm::ivec2(540, 960);
  float a = static_cast<float>(pixels.x) / static_cast<float>(std::max(1, pixels.y));
  float k = BorderRatio(a);
  float size = Size();
  float m = zoomCameraSizeMax;
  // The factor is 1 at the largest size and changes as the camera zooms in. At aspect 0.5625 with
  // a maximum of 10 and a size of 5 it is 1 + 0.79 * 0.5 = 1.395, which widens the range the rig
  // may cover.
  float f = 1 + (0.79f - (0.5625f - a) / k) * (m - size) / std::max(m, 1e-4f);
  float midV = (boundaryTop + boundaryBottom) / 2, halfV = (boundaryTop - boundaryBottom) / 2;
  // The factor scales the borders about boundaryCenter, not about their own middle: a top of 10
  // and a bottom of -20 become 15 and -30 at a factor of 1.5.
  boundaryTopCurrent = (midV + halfV) * f;
  boundaryBottomCurrent = (midV - halfV) * f;
  float midH = (boundaryRight + boundaryLeft) / 2;
  // A wider screen shows more to the sides, so the rig gets less room there: at aspect 0.75 and 10
  // units per ratio each side loses 1.875. Narrower screens than 0.5625 gain room.
  float halfH = (boundaryRight - boundaryLeft) / 2 - (a - 0.5625f) * screenRatioToBorderUnit;
  boundaryLeftCurrent = (midH - halfH) * f;
  boundaryRightCurrent = (midH + halfH) * f;
}

void CameraController::RegisterFocusArea(FENK::Hub::CameraFocusArea* focusArea) {
  if (focusArea == nullptr) return;
  const std::string& id = focusArea->IncomeObjectId();
  auto it = focusAreas.find(id);
  // The first live area keeps the id; an entry whose area is gone is replaced.
  if (it != focusAreas.end() && it->second) return;
  focusAreas[id] = focusArea;
}

void CameraController::UnregisterFocusArea(FENK::Hub::CameraFocusArea* focusArea) {
  if (focusArea == nullptr) return;
  auto it = focusAreas.find(focusArea->IncomeObjectId());
  // Only the area that holds the entry gives it up: a refused second area must not remove it.
  if (it != focusAreas.end() && (!it->second || it->second.Get() == focusArea))
    focusAreas.erase(it);
}

void CameraController::ApplyFocus(glm::vec3 focusPoint, float requiredZoom) {
  // Saved on entering focus only, so going from one focus to another still reverts to the size
  // from before the first.
  if (!_isFocused) {
    _defaultState.CameraPosition = MapPosition();
    _defaultState.CameraSize = Size();
  }
  // Pan rests during a focus, so a leftover fling would otherwise go on gliding after the focus
  // ends.
  _inertiaDelta = glm::vec3(0.0f);
  AnimateMoveZoom(requiredZoom, focusPoint, FOCUS_DURATION, nullptr);
  _isFocused = true;
}

void CameraController::ApplyFocus(const std::string& objectName) {
  auto it = focusAreas.find(objectName);
  if (it == focusAreas.end() || !it->second) {
    VARN::Varn::LogWarning("Trying to apply focus to an unknown object: " + objectName);
    return;
  }
  it->second->ApplyFocus();
}

// Brings back the size only; the rig stays where the focus took it, as far as the borders allow.
void CameraController::RevertFocus() {
  float span = zoomCameraSizeMax - zoomCameraSizeClose;
  // The inverse of AnimateZoom's mapping: with close 5 and maximum 11, a size of 8 gives 0.5,
  // which leads back to 8. Equal limits would divide by zero and use 1 instead.
  float ratio = span != 0 ? (_defaultState.CameraSize - zoomCameraSizeClose) / span : 1.0f;
  AnimateZoom(ratio, FOCUS_DURATION);
  _isFocused = false;
}

void CameraController::ResetCamera() {
  SetRigPosition(_cameraDefaultPosition);
  if (_camera) _camera->orthographicSize = zoomCameraSizeDefault;
  _isDrag = false;
  _zoomSequenceProgress = _zoomSequenceDuration = _zoomSequenceFactor = 0;
  // Besides taking 0.01 off the size, this recomputes the borders and clamps the rig, which the
  // direct writes above did not do.
  ApplyZoom(0.01f, false);
}

void CameraController::SaveSettingsCamera() {
  _defaultState.CameraPosition = MapPosition();
  _defaultState.CameraSize = Size();
}

void CameraController::RestoreSettingsCamera() {
  if (_defaultState.CameraSize <= 0) return;
  if (_camera) _camera->orthographicSize = _defaultState.CameraSize;
  // Must come before the clamp, or the saved position would be held to the borders of the previous
  // size.
  AdjustBordersToScreenState();
  SetRigPosition(CheckBounds(_defaultState.CameraPosition));
}

void CameraController::SetMapPosition(glm::vec3 position) { SetRigPosition(CheckBounds(position)); }

void CameraController::SetZoom(float zoomRatio) {
  // A ratio of 0 is the close size and 1 the largest. Unlike AnimateZoom, this does not clamp the
  // result, so a ratio outside 0 to 1 goes past those sizes.
  if (_camera)
    _camera->orthographicSize =
        zoomCameraSizeClose + (zoomCameraSizeMax - zoomCameraSizeClose) * zoomRatio;
  AdjustBordersToScreenState();
  SetRigPosition(CheckBounds(MapPosition()));
}

void CameraController::AnimateZoom(float endZoomRatio, float zoomDuration) {
  float target = zoomCameraSizeClose + (zoomCameraSizeMax - zoomCameraSizeClose) * endZoomRatio;
  _zoomSequenceTarget = std::clamp(target, zoomCameraSizeMin, zoomCameraSizeMax);
  // The amount to take off the size, since ApplyZoom subtracts: from 10 to 6 it is 4, and negative
  // when zooming out.
  _zoomSequenceFactor = Size() - _zoomSequenceTarget;
  _zoomSequenceDuration = zoomDuration;
  _zoomSequenceProgress = 0.01f;
  if (zoomDuration <= 0) {
    ApplyZoom(_zoomSequenceFactor, false);
    _zoomSequenceProgress = _zoomSequenceFactor = 0;
    OnZoomAnimationEnd.Invoke();
  }
}

void CameraController::AnimateMove(glm::vec3 position, std::function<void()> onComplete,
                                   float moveDuration) {
  if (glm::length(MapPosition() - position) < 1e-5f) {
    if (onComplete) onComplete();
    return;
  }
  if (position != glm::vec3(0.0f)) _moveSequenceEnd = position;
  _moveSequenceStart = MapPosition();
  _moveSequenceProgress = 0;
  // TickMoveAnimation takes a duration of 0 as "no move", so an instant move gets a tiny one and
  // finishes on the next tick with time in it.
  _moveSequenceDuration = std::max(moveDuration, 1e-4f);
  // Callbacks pile up: if a new move replaces a running one, those of both run when the new one
  // ends.
  if (onComplete) _onMoveSequenceComplete.push_back(std::move(onComplete));
}

void CameraController::AnimateMoveZoom(float endZoomRatio, glm::vec3 endPosition,
                                       float transitionDuration, std::function<void()> onComplete) {
  AnimateZoom(endZoomRatio, transitionDuration);
  AnimateMove(endPosition, std::move(onComplete), transitionDuration);
}

void CameraController::TickZoomAnimation(float dt) {
  if (_zoomSequenceDuration <= 0) return;
  float step = dt / _zoomSequenceDuration;
  _zoomSequenceProgress += step;
  if (_zoomSequenceProgress >= 1) {
    // Lands on the target exactly, whatever the frame times added up to.
    ApplyZoom(Size() - _zoomSequenceTarget, false);
    // Cleared before the event, so a listener can start another zoom without having it wiped here.
    _zoomSequenceProgress = _zoomSequenceDuration = _zoomSequenceFactor = 0;
    OnZoomAnimationEnd.Invoke();
    return;
  }
  ApplyZoom(step * _zoomSequenceFactor, false);
}

void CameraController::TickMoveAnimation(float dt) {
  if (_moveSequenceDuration <= 0) return;
  _moveSequenceProgress += dt / _moveSequenceDuration;
  float t = std::clamp(_moveSequenceProgress, 0.0f, 1.0f);
  // Each step is clamped, not the target: with an end outside the borders the rig waits at the
  // edge. While a zoom runs as well, the borders are those of the current size.
  SetRigPosition(CheckBounds(_moveSequenceStart + (_moveSequenceEnd - _moveSequenceStart) * t));
  if (_moveSequenceProgress >= 1) {
    _moveSequenceDuration = 0;
    // The list is taken out and the duration cleared first, because a callback may start the next
    // move with a callback of its own, which must wait for that move.
    auto callbacks = std::move(_onMoveSequenceComplete);
    _onMoveSequenceComplete.clear();
    for (auto& callback : callbacks)
      if (callback) callback();
  }
}

void CameraController::Update(const engine::FrameTime& time) {
  TickZoomAnimation(time.deltaTime);
  TickMoveAnimation(time.deltaTime);
  HandleInput(time.deltaTime);
}

glm::vec2 CameraController::InputCentre() const {
  std::vector<glm::vec2> active;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    engine::Touch t = Input::GetTouch(i);
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      active.push_back(t.position);
  }
  // Two fingers act through their midpoint; three or more fall back to the pointer position.
  if (active.size() == 2) return (active[0] + active[1]) * 0.5f;
  if (active.size() == 1) return active[0];
  return Input::PointerPosition();
}

glm::vec3 CameraController::WorldUnder(glm::vec2 screen) const {
  if (_camera == nullptr) return MapPosition();
  auto point = _camera->ScreenToWorldOnPlane(screen, _cameraDefaultPosition.y);
  return point ? *point : MapPosition();
}

void CameraController::HandleInput(float dt) {
  if (IsDisabled || !DragControlsAllowed) return;
  if (_relays <= 0) {
    // No drag surface in the scene: every press is a press on the map.
    if (PrimaryWentDown() && _mapPointers.empty()) OnPointerDown(-1, true);
    // Presses taken here share the key -1, and the emptiness tests keep a second finger from
    // opening another one.
    if (PrimaryWentUp() && !_mapPointers.empty()) OnPointerUp(-1, Input::PointerPosition());
  }
  int touches = ActiveTouches();
  // A change in the number of fingers needs a new anchor: with one finger at x 100 and a second
  // landing at 300, the centre jumps to 200, and the old anchor would make the map leap.
  if (ClickableCollider::ControlsAllowed && (PrimaryWentDown() || touches != _activeTouchCount)) {
    glm::vec2 centre = InputCentre();
    _startDragPosition = WorldUnder(centre);
    _pressScreenPosition = centre;
    _activeTouchCount = touches;
    _isClicked = !_mapPointers.empty();
    if (!_isZoomControlled) _isZoom = false;
  }
  if (_isFocused) return;
  if (!IsZoomAnimating()) TryZoomMobile(0);
  if (!IsMoveAnimating()) Pan(dt);
}

void CameraController::TryZoomMobile(float axisOverride) {
  if (axisOverride != 0) {
    ApplyZoom(axisOverride, true);
    return;
  }
  std::vector<engine::Touch> active;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    engine::Touch t = Input::GetTouch(i);
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) active.push_back(t);
  }
  if (active.size() == 2) {
    // Only a pinch that began on the map zooms it.
    if (!_isClicked) return;
    glm::vec2 p0 = active[0].position, p1 = active[1].position;
    // Taking off each finger's last movement gives the previous distance: 400 pixels now and 380
    // before is a spread of 20, which zooms in.
    float previous = glm::length((p0 - active[0].deltaPosition) - (p1 - active[1].deltaPosition));
    float current = glm::length(p0 - p1);
    float pixels = _camera ? static_cast<float>(std::max(1, _camera->PixelSize().y)) : 1920.0f;
    // Scaled to a screen 1920 pixels high, so the same share of the screen zooms equally: 20
    // pixels on a height of 960 count as 40.
    ApplyZoom((current - previous) * zoomMobileSensitivity * (1920.0f / pixels), true);
  } else if (active.empty()) {
    // Held until the last finger lifts: while one remains, HandleInput leaves _isZoom set, and the
    // end of a pinch is not taken for a tap.
    _isZoomControlled = false;
  }
}

void CameraController::ApplyZoom(float delta, bool byPlayer) {
  if (delta != 0 && byPlayer) _isZoom = _isZoomControlled = true;
  if (_camera)
    _camera->orthographicSize =
        std::clamp(_camera->orthographicSize - delta, zoomCameraSizeMin, zoomCameraSizeMax);
  AdjustBordersToScreenState();
  SetRigPosition(CheckBounds(MapPosition()));
}

void CameraController::Pan(float dt) {
  if (!ClickableCollider::ControlsAllowed) return;
  float frames = dt / REFERENCE_FRAME;
  if (PrimaryHeld() && _isClicked) {
    glm::vec2 centre = InputCentre();
    glm::vec3 now = WorldUnder(centre);
    // The anchor is a ground point and stays fixed during the drag. Anchored at x 5 with the
    // finger now over x 7, d is -2; moving the rig by that brings x 5 back under the finger at a
    // sensitivity of 1.
    glm::vec3 d = _startDragPosition - now;
    d.y = 0;
    glm::vec3 move = d * moveSensitivity;
    SetRigPosition(CheckBounds(MapPosition() + move));
    // Moves halfway towards this frame's pan. A finger held still pans by 0 and halves the inertia
    // each frame, so pausing before the release leaves little fling.
    _inertiaDelta += (move - _inertiaDelta) * INERTIA_BLEND;
    // The map already follows smaller movements; this only decides between drag and tap. Both the
    // ground distance and the screen distance must be reached: a tapSlop of 10 means 20 pixels on
    // a screen 1920 high.
    if (!_isDrag && glm::length(now - _startDragPosition) > DRAG_START_DISTANCE &&
        glm::length(centre - _pressScreenPosition) >= tapSlop * ScreenScale()) {
      _isDrag = true;
      OnStartDrag.Invoke();
    }
    return;
  }
  if (glm::length(_inertiaDelta) > INERTIA_STOP) {
    _inertiaDelta *= std::pow(INERTIA_DECAY, frames);
    SetRigPosition(CheckBounds(MapPosition() + Limit(_inertiaDelta, INERTIA_MAX_STEP) * frames));
  }
}

void CameraController::FixedUpdate(const engine::FrameTime&) {
  if (IsDisabled || !DragControlsAllowed || !ClickableCollider::ControlsAllowed) return;
  if (IsMoveAnimating() || IsZoomAnimating()) return;
  // Works on sizes below zoomCameraSizeClose and waits while two fingers hold a pinch. ApplyZoom
  // subtracts its argument, so the size grows back only with a negative zoomCameraCloseDecay.
  if (Size() < zoomCameraSizeClose && ActiveTouches() != 2) ApplyZoom(zoomCameraCloseDecay, false);
}

void CameraController::OnPointerDown(int pointerId, bool tapsWorld) {
  if (!ClickableCollider::ControlsAllowed) return;
  _mapPointers[pointerId] = tapsWorld;
  _isClicked = true;
  // A new press stops a running glide at once.
  _inertiaDelta = glm::vec3(0.0f);
}

void CameraController::OnPointerUp(int pointerId, glm::vec2 screen) {
  auto it = _mapPointers.find(pointerId);
  bool tapsWorld = it != _mapPointers.end() && it->second;
  // Removed even when controls are not allowed: a press begun before they were switched off would
  // otherwise stay in the map and keep it looking pressed.
  if (it != _mapPointers.end()) _mapPointers.erase(it);
  if (!ClickableCollider::ControlsAllowed) return;
  // Remembered because _isDrag is cleared before the event; a gesture that only pinched ends
  // without OnEndDrag, just as it had no OnStartDrag.
  bool wasDrag = _isDrag;
  _isClicked = !_mapPointers.empty();
  if (!_isDrag && !_isZoom) {
    if (tapsWorld && !_isFocused) Tap(screen);
    return;
  }
  if (!_mapPointers.empty()) return;  // the gesture goes on with the other finger
  _isDrag = false;
  _isZoomControlled = false;
  if (wasDrag) OnEndDrag.Invoke();
}

void CameraController::OnScroll(glm::vec2 screen, float steps) {
  if (IsDisabled || !DragControlsAllowed || _isFocused || IsZoomAnimating()) return;
  if (steps == 0) return;
  glm::vec3 before = WorldUnder(screen);
  // Not marked as a player's zoom, since that would set _isZoom and the next click would no longer
  // count as a tap.
  ApplyZoom(steps * zoomDesktopSensitivity, false);
  // Desktop players expect the point under the pointer to stay where it is.
  glm::vec3 after = WorldUnder(screen);
  SetRigPosition(CheckBounds(MapPosition() + (before - after)));
}

void CameraController::Tap(glm::vec2 screen) {
  engine::Engine* engine = GetEngine();
  if (_camera == nullptr || engine == nullptr) return;
  auto hit = engine->OwnedSystem<engine::PhysicsWorld>().RaycastFromCamera(*_camera, screen);
  if (!hit || hit->collider == nullptr) return;
  // A tap that hits nothing, or a collider without a click zone, does nothing.
  if (auto* zone = hit->collider->GetNode()->GetComponent<ClickableCollider>())
    zone->OnPointerClick();
}

}  // namespace MyGame::Hub
