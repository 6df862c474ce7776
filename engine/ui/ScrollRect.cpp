/*
 * Moves a content rectangle under a viewport by changing its anchored position. Pointer handlers
 * place the content directly and LateUpdate does the rest once a frame: springing back, gliding,
 * measuring the drag's speed and reporting changes. Both work on _view and _content, two boxes in
 * the viewport's units that UpdateBounds must refresh before CalculateOffset can tell how far the
 * content has left an end.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"

namespace engine {
namespace {

// How far content pulled `overStretching` past its end shows: less and less the further.
float RubberDelta(float overStretching, float viewSize) {
  // Grows towards viewSize without reaching it and keeps the sign of the pull: in a view of 100, a
  // pull of 100 shows as (1 - 1 / 1.55) * 100, about 35.5.
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True once the step has reached or passed the target. Stopping there prevents oscillation, and
  // since output now equals target the velocity becomes 0. dt must be above 0, which LateUpdate
  // checks before calling.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetNode()->GetComponent<RectTransform>();
}

bool ScrollRect::UpdateBounds() {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (view == nullptr || c == nullptr || !view->HasLayout() || !c->HasLayout()) return false;
  Rect v = view->LocalRect();
  _view = {{v.x, v.y}, {v.x + v.w, v.y + v.h}};
  // The content's corners in the viewport's units, as of the last layout, moved by what its
  // anchored position changed since (drags move it between layouts).
  glm::mat3 toView = glm::inverse(view->ToCanvas()) * c->ToCanvas();
  Rect r = c->LocalRect();
  glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (auto& corner : corners) {
    glm::vec2 p = glm::vec2(toView * glm::vec3(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The matrices date from the last layout, so without this a second drag event in the same frame
  // would be measured from an outdated place.
  glm::vec2 moved = c->anchoredPosition - c->LaidOutAnchoredPosition();
  _content = {lo + moved, hi + moved};
  // Content smaller than the view stays where its pivot puts it instead of drifting.
  glm::vec2 excess = _view.Size() - _content.Size();
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0) {
      // Pads the box to the view's size around the pivot, so CalculateOffset sees no gap to close.
      // With a view of 100, content at 0..60 and pivot 0, shift is -20 and the centre moves from
      // 30 to 50, giving 0..100: the left edge stays put.
      float shift = excess[axis] * (c->pivot[axis] - 0.5f);
      float centre = (_content.min[axis] + _content.max[axis]) * 0.5f - shift;
      _content.min[axis] = centre - _view.Size()[axis] * 0.5f;
      _content.max[axis] = centre + _view.Size()[axis] * 0.5f;
    }
  }
  return true;
}

// Returns the correction that brings the content, once moved by `delta`, back over the view; zero
// means it is within its ends. With the view at 0..100 and content at 0..300, a delta.x of 20
// leaves a gap of 20 on the left and yields -20. Gaps up to 0.001 are ignored as rounding.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  glm::vec2 min = _content.min + delta, max = _content.max + delta;
  if (horizontal) {
    float maxOffset = _view.max.x - max.x;
    float minOffset = _view.min.x - min.x;
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    float maxOffset = _view.max.y - max.y;
    float minOffset = _view.min.y - min.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

// Axes that do not scroll keep their current position. _content is shifted along with the content,
// so later offset calculations need no new UpdateBounds.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (position != c->anchoredPosition) {
    glm::vec2 moved = position - c->anchoredPosition;
    c->anchoredPosition = position;
    _content.min += moved;
    _content.max += moved;
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (IsActiveAndEnabled() && content.Get() && UpdateBounds()) {
    // OnDrag works from these two starting points instead of adding up deltas, so the content
    // stays under the pointer and returns exactly when the pointer does.
    View()->ScreenToLocal(data.position, _pointerStart);
    _contentStart = content->anchoredPosition;
    _dragging = true;
  }
  beginDragHook.Invoke(data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (_dragging && IsActiveAndEnabled() && UpdateBounds()) {
    glm::vec2 local;
    if (View()->ScreenToLocal(data.position, local)) {
      glm::vec2 position = _contentStart + (local - _pointerStart);
      glm::vec2 offset = CalculateOffset(position - content->anchoredPosition);
      // This puts the content at its end; elastic movement then gives back the damped part of the
      // pull. Pulled 100 past the left end of a view 100 wide, offset is -100 and the content
      // shows about 35.5 past it.
      position += offset;
      if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _view.Size().y);
      }
      SetContentAnchoredPosition(position);
    }
  }
  dragHook.Invoke(data);
}

// _velocity is left as the drag built it up, and LateUpdate glides on from it.
void ScrollRect::OnEndDrag(PointerEventData& data) {
  _dragging = false;
  endDragHook.Invoke(data);
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (IsActiveAndEnabled() && content.Get() && UpdateBounds()) {
    glm::vec2 delta = data.scrollDelta;
    // The wheel turns up to see what is above: the content moves down.
    delta.y = -delta.y;
    // A view with one axis takes the stronger wheel direction, so a sideways wheel also scrolls a
    // vertical list.
    if (vertical && !horizontal) {
      if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
      delta.x = 0;
    }
    if (horizontal && !vertical) {
      if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
      delta.y = 0;
    }
    _scrolling = true;
    glm::vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
  }
  scrollHook.Invoke(data);
}

void ScrollRect::LateUpdate(const FrameTime& time) {
  RectTransform* c = content.Get();
  if (c == nullptr || !UpdateBounds()) return;
  float dt = time.unscaledDeltaTime;
  glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!_dragging && dt > 0 && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
    glm::vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = _velocity[axis];
        // A wheel step this frame softens the spring, so it does not fight the wheel. The flag is
        // cleared at the end of each full update.
        float smoothTime = _scrolling ? elasticity * 3.0f : elasticity;
        position[axis] =
            SmoothDamp(c->anchoredPosition[axis], c->anchoredPosition[axis] + offset[axis], speed,
                       smoothTime, dt);
        if (std::abs(speed) < 1) speed = 0;
        _velocity[axis] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 falls to about 367 after half a second and 135 after a whole one. Below 1 unit
        // per second it stops.
        _velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
        position[axis] += _velocity[axis] * dt;
      } else {
        _velocity[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      glm::vec2 clampOffset = CalculateOffset(position - c->anchoredPosition);
      position += clampOffset;
    }
    SetContentAnchoredPosition(position);
  }
  if (_dragging && inertia && dt > 0 && _hasPrevious) {
    glm::vec2 fresh = (c->anchoredPosition - _previousPosition) / dt;
    // Blends in the newest speed by dt * 10, a fifth at 0.02 s, so one uneven frame does not
    // decide the release speed.
    _velocity = glm::mix(_velocity, fresh, std::min(1.0f, dt * 10));
  }
  // Compared before _previousPosition is updated, so moves from dragging, wheel, gliding or other
  // code are all reported. The first update has nothing to compare with and reports nothing.
  if (_hasPrevious && c->anchoredPosition != _previousPosition)
    onValueChanged.Invoke(NormalizedPosition());
  _previousPosition = c->anchoredPosition;
  _hasPrevious = true;
  _scrolling = false;
}

glm::vec2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  glm::vec2 result(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    float range = _content.Size()[axis] - _view.Size()[axis];
    if (range <= 0) {
      result[axis] = _view.min[axis] > _content.min[axis] ? 1.0f : 0.0f;
      continue;
    }
    // With a view at 0..100 and content at -50..250, range is 200 and the result is 50 / 200 =
    // 0.25.
    result[axis] = (_view.min[axis] - _content.min[axis]) / range;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr || !UpdateBounds()) return;
  glm::vec2 target = c->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    float range = _content.Size()[axis] - _view.Size()[axis];
    if (range <= 0) continue;
    // The inverse of NormalizedPosition: 0.25 of a range of 200 wants the content's low edge 50
    // below the view's. Values outside 0..1 are not clamped here.
    float desiredMin = _view.min[axis] - position[axis] * range;
    target[axis] += desiredMin - _content.min[axis];
  }
  // SetContentAnchoredPosition ignores axes that do not scroll, so both are switched on for this
  // call and then restored.
  bool h = horizontal, v = vertical;
  horizontal = vertical = true;
  SetContentAnchoredPosition(target);
  horizontal = h;
  vertical = v;
  _velocity = glm::vec2(0.0f);
}

}  // namespace engine
