#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class RectTransform;

// Base of everything a UI element draws (images, raw images, texts). Drawn in hierarchy
// order, the last child on top; the top-most graphic with `raycastTarget` under the pointer
// takes it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The colour it draws with: `color` times the control transition's tint, times `alpha`.
  Color DrawColor(float alpha) const;
  // Set by a control's colour transition (Selectable); multiplies `color`.
  void SetTint(Color tint) { _tint = tint; }
  Color Tint() const { return _tint; }

  RectTransform* GetRectTransform() const;

  virtual void Draw(UiDrawContext& context) {}
  // Layout input along `axis` (0 x, 1 y) in canvas units; negative when the graphic has no
  // size of its own. `width` is the width the element has been given (texts wrap in it).
  virtual float PreferredSize(int axis, float width) { return -1; }

 private:
  Color _tint = Color::White();
};

}  // namespace engine
