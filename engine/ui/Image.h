#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A sprite in the element's rectangle: whole (Simple), 9-sliced (Sliced), repeated (Tiled) or
// partly shown (Filled, by `fillAmount`). Without a sprite it draws its colour as a plain
// shape, with rounded corners when `cornerRadius` is set, which is how most panels are drawn.
// A sprite path that does not resolve is logged once (by the sprite loader) and draws nothing.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;  // resource path; empty for a plain shape
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Canvas units per sprite point: sizes, slice borders and tiles scale with it. Art points
  // are sized for a 540-pixel-wide screen, the reference canvas is 1080 units wide.
  float spriteScale = 2;
  float cornerRadius = 0;  // canvas units; plain shapes only

  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    v("spriteScale", spriteScale);
    v("cornerRadius", cornerRadius);
  }
  std::string TypeName() const override { return "Image"; }

  void Draw(UiDrawContext& context) override;
  bool AddDrawState(UiDrawKey& key) const override;
  float PreferredSize(int axis, float width) override;

 private:
  void DrawShape(UiDrawContext& context, const Rect& dst, Color color);
  void DrawSprite(UiDrawContext& context, const Sprite& sprite, Rect dst, Color color);
  void DrawFilled(UiDrawContext& context, const Sprite* sprite, const Rect& dst, Color color);
};

}  // namespace engine
