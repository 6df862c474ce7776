#pragma once
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Scrolls its content inside a viewport by dragging (the content follows the pointer, then
// glides on with its release speed and slows down) and by the mouse wheel. Elastic content
// can be pulled past its ends and springs back; clamped content stops at them. Runs on
// unscaled time, so lists scroll while the game is paused.
//
// A view that needs to know about gestures subscribes to the hooks, which run after the
// view's own handling of each event.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the node's own rectangle when empty
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60;     // canvas units per wheel step
  UiEvent<glm::vec2> onValueChanged;

  Event<const PointerEventData&> beginDragHook;
  Event<const PointerEventData&> dragHook;
  Event<const PointerEventData&> endDragHook;
  Event<const PointerEventData&> scrollHook;

  template <class V>
  void Fields(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
    v("onValueChanged", onValueChanged);
  }
  std::string TypeName() const override { return "ScrollRect"; }

  // Canvas units per second.
  glm::vec2 Velocity() const { return _velocity; }
  void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = glm::vec2(0.0f); }
  bool IsDragging() const { return _dragging; }
  // 0 at the start (left, bottom), 1 at the end (right, top) of the scrollable range.
  glm::vec2 NormalizedPosition();
  void SetNormalizedPosition(glm::vec2 position);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void LateUpdate(const FrameTime& time) override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 Size() const { return max - min; }
  };
  RectTransform* View() const;
  bool UpdateBounds();
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);

  Bounds _view, _content;
  glm::vec2 _velocity{0.0f};
  glm::vec2 _pointerStart{0.0f};
  glm::vec2 _contentStart{0.0f};
  glm::vec2 _previousPosition{0.0f};
  bool _dragging = false;
  bool _scrolling = false;
  bool _hasPrevious = false;
};

}  // namespace engine
