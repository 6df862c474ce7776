/*
 * Works out a graphic's final colour and looks up the rectangle on its node.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor(float alpha) const {
  Color c = color * _tint;
  c.a *= alpha;
  return c;
}

// Null while the graphic has no node.
RectTransform* Graphic::GetRectTransform() const {
  return GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace engine
