#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VARNBehaviour.h"

namespace engine {
class Camera;
}  // namespace engine

namespace FENK::Hub {
class CameraFocusArea;
}  // namespace FENK::Hub

namespace MyGame::Hub {

// The hub's view from above: one finger (or the mouse) pans the map and glides on after a fast
// release, two fingers pinch the zoom (the wheel zooms on desktop), a zoom closer than the
// "close" size springs back, and a tap that was neither a drag nor a zoom clicks the building
// under it. Focusing flies the view to a building and zooms in; reverting zooms back out.
//
// The controller's node is the rig: it stands on the ground at the point the view looks at,
// and `cameraTransform` (its child carrying the camera) hangs back from it along the view, so
// panning, focusing and the move animation all move the rig. The pan is clamped to a
// rectangle of the ground, turned by `mapRotation` about the vertical, whose size follows the
// screen's aspect and the zoom (closer views may pan farther).
//
// Presses reach it through CameraDragRelay (the interface's drag surface and the world's
// buttons), so a press that starts on a panel never moves the map; a scene without a relay
// treats every press as a press on the map.
class CameraController : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "CameraController"; }
  ~CameraController() override;
  // Before the scene's focus areas and nodes, which register with it in their first frame.
  int ExecutionOrder() const override { return -50; }

  struct CameraState {
    glm::vec3 CameraPosition{0.0f};
    float CameraSize = 0;
  };

  // Scene settings. Limits are ground units in the turned frame around `boundaryCenter`; sizes
  // are the camera's orthographic size (half the view's height in ground units).
  float boundaryLeft = -5.5f;
  float boundaryRight = 5.5f;
  float boundaryTop = 3;
  float boundaryBottom = -3;
  float mapRotation = 0;  // degrees about the vertical
  engine::Ref<engine::Node> cameraTransform;
  float screenRatioToBorderUnit = 17;
  float zoomBorderRatioUltrawide = 0.38f;
  float zoomBorderRatioWide = 0.45f;
  float zoomBorderRatioMiddle = 0.4f;
  float zoomBorderRatioNarrow = 0.39f;
  float zoomCameraSizeDefault = 30;
  float zoomCameraSizeClose = 5;
  float zoomCameraSizeMax = 30;
  float zoomCameraSizeMin = 4.1f;
  float zoomCameraCloseDecay = -0.26f;
  float moveSensitivity = 0.8f;
  // Size units per pixel of finger distance on a 1920-pixel-tall screen (other screens are
  // scaled to it, so the same gesture zooms the same on every phone).
  float zoomMobileSensitivity = 0.02f;
  float zoomDesktopSensitivity = 2;  // size units per wheel step
  glm::vec3 boundaryCenter{0.0f};
  float viewDistance = 60;  // how far the camera hangs back from the rig along its view
  // A press becomes a drag only once the finger has also moved this many pixels on a
  // 960-pixel-tall screen: at a far zoom a finger's tremble covers a tenth of a ground unit.
  float tapSlop = 8;

  template <class V>
  void Fields(V& v) {
    v("boundaryLeft", boundaryLeft);
    v("boundaryRight", boundaryRight);
    v("boundaryTop", boundaryTop);
    v("boundaryBottom", boundaryBottom);
    v("mapRotation", mapRotation);
    v("cameraTransform", cameraTransform);
    v("screenRatioToBorderUnit", screenRatioToBorderUnit);
    v("zoomBorderRatioUltrawide", zoomBorderRatioUltrawide);
    v("zoomBorderRatioWide", zoomBorderRatioWide);
    v("zoomBorderRatioMiddle", zoomBorderRatioMiddle);
    v("zoomBorderRatioNarrow", zoomBorderRatioNarrow);
    v("zoomCameraSizeDefault", zoomCameraSizeDefault);
    v("zoomCameraSizeClose", zoomCameraSizeClose);
    v("zoomCameraSizeMax", zoomCameraSizeMax);
    v("zoomCameraSizeMin", zoomCameraSizeMin);
    v("zoomCameraCloseDecay", zoomCameraCloseDecay);
    v("moveSensitivity", moveSensitivity);
    v("zoomMobileSensitivity", zoomMobileSensitivity);
    v("zoomDesktopSensitivity", zoomDesktopSensitivity);
    v("boundaryCenter", boundaryCenter);
    v("viewDistance", viewDistance);
    v("tapSlop", tapSlop);
  }

  static inline CameraController* Instance = nullptr;

  engine::Event<> OnStartDrag;
  engine::Event<> OnEndDrag;
  engine::Event<> OnZoomAnimationEnd;

  bool IsDisabled = false;
  bool DragControlsAllowed = true;
  bool IsFocused() const { return _isFocused; }

  // Current limits (after the last border adjustment).
  float boundaryLeftCurrent = 0, boundaryRightCurrent = 0;
  float boundaryTopCurrent = 0, boundaryBottomCurrent = 0;

  // The first area registered under an id wins.
  void RegisterFocusArea(FENK::Hub::CameraFocusArea* focusArea);
  void UnregisterFocusArea(FENK::Hub::CameraFocusArea* focusArea);
  // Saves the view (unless already focused), flies to `focusPoint` and zooms to
  // `requiredZoom` (0 the close size, 1 the farthest), one second each.
  void ApplyFocus(glm::vec3 focusPoint, float requiredZoom);
  void ApplyFocus(const std::string& objectName);
  // Zooms back to the size saved by the focus over a second; the position stays.
  void RevertFocus();
  void ResetCamera();
  void SaveSettingsCamera();
  void RestoreSettingsCamera();
  void SetMapPosition(glm::vec3 position);
  void SetZoom(float zoomRatio);
  void AnimateZoom(float endZoomRatio, float zoomDuration);
  void AnimateMove(glm::vec3 position, std::function<void()> onComplete, float moveDuration);
  void AnimateMoveZoom(float endZoomRatio, glm::vec3 endPosition, float transitionDuration,
                       std::function<void()> onComplete);
  float CurrentZoom() const;
  glm::vec3 CheckBounds(glm::vec3 position) const;

  // The rig's position: the ground point in the middle of the view.
  glm::vec3 MapPosition() const;
  float Size() const;
  engine::Camera* GetCamera() const { return _camera; }
  bool IsDragging() const { return _isDrag; }
  bool IsZoomAnimating() const { return _zoomSequenceDuration > 0; }
  bool IsMoveAnimating() const { return _moveSequenceDuration > 0; }

  // Pointer events of the map, from CameraDragRelay. `tapsWorld` false: the press belongs to
  // a control over the map (a purchase button), which may pan but never taps a building.
  void OnPointerDown(int pointerId, bool tapsWorld);
  void OnPointerUp(int pointerId, glm::vec2 screen);
  // Wheel steps over the map (up zooms in), about the point under the pointer.
  void OnScroll(glm::vec2 screen, float steps);
  // A relay joins or leaves the scene; without any, the controller reads presses itself.
  static void RelayEnabled(bool enabled);

 protected:
  void Awake() override;
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void FixedUpdate(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void AdjustBordersToScreenState();
  float BorderRatio(float aspect) const;
  void TickZoomAnimation(float dt);
  void TickMoveAnimation(float dt);
  void HandleInput(float dt);
  void TryZoomMobile(float axisOverride);
  void ApplyZoom(float delta, bool byPlayer);
  void Pan(float dt);
  glm::vec2 InputCentre() const;
  glm::vec3 WorldUnder(glm::vec2 screen) const;
  void SetRigPosition(glm::vec3 position);
  void Tap(glm::vec2 screen);
  glm::quat BoundaryRotation() const;
  float ScreenScale() const;

  engine::Camera* _camera = nullptr;
  CameraState _defaultState;
  std::map<std::string, engine::Ref<FENK::Hub::CameraFocusArea>> focusAreas;
  std::vector<std::function<void()>> _onMoveSequenceComplete;
  glm::vec3 _startDragPosition{0.0f};
  glm::vec2 _pressScreenPosition{0.0f};
  glm::vec3 _inertiaDelta{0.0f};
  glm::vec3 _cameraDefaultPosition{0.0f};
  bool _isDrag = false;
  bool _isZoom = false;
  bool _isZoomControlled = false;
  bool _isClicked = false;
  bool _isFocused = false;
  int _activeTouchCount = 0;
  float _zoomSequenceProgress = 0;
  float _zoomSequenceDuration = 0;
  float _zoomSequenceFactor = 0;
  float _zoomSequenceTarget = 0;
  glm::vec3 _moveSequenceStart{0.0f};
  glm::vec3 _moveSequenceEnd{0.0f};
  float _moveSequenceProgress = 0;
  float _moveSequenceDuration = 0;
  // Pointers pressed on the map, and whether each may tap a building when it is released.
  std::map<int, bool> _mapPointers;
  static inline int _relays = 0;
};

}  // namespace MyGame::Hub
