/*
 * Keeps one clamped value and mirrors it into the anchors of the fill and the handle. A press or
 * drag turns the pointer position into a fraction of the track, which runs through
 * SetNormalizedValue and SetValue, the path that notifies listeners. The per-frame update clamps
 * and redraws silently.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The limits may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float next = Clamp(v);
  // Compared after clamping, so dragging further past an end does not notify again.
  if (next == value) return;
  // The value and visuals are settled before listeners run, so a listener reads the new state.
  value = next;
  UpdateVisuals();
  onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Swapped limits work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  int axis = Axis();
  float n = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 lo{0, 0}, hi{1, 1};
    if (Reversed()) {
      // Reversed, a quarter-full slider fills from 0.75 to 1.
      lo[axis] = 1 - n;
    } else {
      hi[axis] = n;
    }
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = Reversed() ? 1 - n : n;
    handle->anchorMin[axis] = handle->anchorMax[axis] = at;
  }
}

void Slider::Update(const FrameTime& time) {
  Selectable::Update(time);
  // The value may have been set directly (a tween, a template), so the visuals follow it here.
  value = Clamp(value);
  UpdateVisuals();
}

void Slider::FollowPointer(const PointerEventData& data) {
  // The handle or the fill moves inside its parent; that parent's rectangle is the track.
  RectTransform* moving = handleRect.Get() ? handleRect.Get() : fillRect.Get();
  Node* trackNode = moving && moving->GetNode()->Parent() ? moving->GetNode()->Parent() : GetNode();
  auto* track = trackNode->GetComponent<RectTransform>();
  glm::vec2 local;
  if (track == nullptr || !track->ScreenToLocal(data.position, local)) return;
  Rect r = track->LocalRect();
  int axis = Axis();
  float size = axis == 0 ? r.w : r.h;
  if (size <= 0) return;
  // Beyond the track this falls outside 0..1, and SetNormalizedValue clamps it.
  float n = (local[axis] - (axis == 0 ? r.x : r.y)) / size;
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) FollowPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

}  // namespace engine
