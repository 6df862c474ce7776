#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class RectTransform;
class UiDrawKey;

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
  // Adds what Draw reads besides the context, the colour and the tint (its own fields), so a
  // canvas can show its last drawing again while none of it changed. False when the drawing
  // reads something that changes by itself (a texture drawn into at run time), and for
  // graphics that do not say: their canvas is then drawn afresh every frame.
  virtual bool AddDrawState(UiDrawKey& key) const { return false; }
  // Layout input along `axis` (0 x, 1 y) in canvas units; negative when the graphic has no
  // size of its own. `width` is the width the element has been given (texts wrap in it).
  virtual float PreferredSize(int axis, float width) { return -1; }

 private:
  Color _tint = Color::White();
};

}  // namespace engine
