#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiFields.h"

namespace engine {

class Canvas;

// The rectangle of a UI element inside its parent's rectangle. Canvas units, y up, origin at
// the parent's pivot. Anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1
// top-right); with equal anchors the size is `sizeDelta`, with spread anchors `sizeDelta` is
// added to the anchored span. The pivot (0..1 of the own rectangle) is the point placed at
// `anchoredPosition` from the anchors' reference point, and the centre of scale and rotation.
//
// The UI system lays rectangles out once per frame (before hit testing and before drawing):
// it then writes the node's local position, so a UI element is moved through
// `anchoredPosition`, never through the node's position (which the next layout overwrites).
// Rect(), the screen mapping and the corners are those of the last layout.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  template <class V>
  void Fields(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
  }
  std::string TypeName() const override { return "RectTransform"; }

  // Stretches over the whole parent rectangle (anchors 0..1, no size delta, centred pivot).
  void StretchToParent();
  // Anchors both corners at `anchor` with the given size and position.
  void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0},
             glm::vec2 pivotPoint = {0.5f, 0.5f});
  // Sets the size along an axis (0 x, 1 y) whatever the anchors, as the layout boxes do.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Last layout: the rectangle in own units relative to the pivot (x, y is the bottom-left).
  Rect LocalRect() const { return {_min.x, _min.y, _size.x, _size.y}; }
  glm::vec2 Size() const { return _size; }
  // Last layout: maps own units to screen pixels (y down) and back.
  glm::vec2 LocalToScreen(glm::vec2 local) const;
  // False when the mapping cannot be inverted (a zero scale) or nothing was laid out yet.
  bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
  // True when `screen` falls inside the rectangle.
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // The rectangle's axis-aligned bounds on screen.
  Rect ScreenRect() const;
  // The affine map of the last layout, own units to screen pixels.
  const glm::mat3& ToScreen() const { return _toScreen; }
  // Own units to the enclosing canvas's units.
  const glm::mat3& ToCanvas() const { return _toCanvas; }
  // The anchored position the last layout was made with (scroll views track content moves
  // between layouts with it).
  glm::vec2 LaidOutAnchoredPosition() const { return _laidOutPosition; }
  bool HasLayout() const { return _laidOut; }
  // The scale of the canvas the element was last laid out in (screen pixels per unit).
  float CanvasScale() const { return _canvasScale; }

 private:
  friend class UiSystem;
  friend class UiLayout;
  glm::vec2 _min{0.0f};
  glm::vec2 _size{0.0f};
  glm::vec2 _parentSize{0.0f};
  glm::vec2 _laidOutPosition{0.0f};
  glm::mat3 _toScreen{1.0f};
  glm::mat3 _toCanvas{1.0f};
  float _canvasScale = 1;
  bool _laidOut = false;
};

}  // namespace engine
