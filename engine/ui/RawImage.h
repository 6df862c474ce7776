#pragma once
#include <memory>
#include <string>

#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A whole texture (or the `uvRect` part of it, in 0..1 with y down) stretched over the
// element: images loaded by path, or a texture made at run time such as a render texture.
class RawImage : public Graphic {
 public:
  std::string texture;  // resource path; ignored once SetTexture gave one
  Rect uvRect{0, 0, 1, 1};

  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("texture", texture);
  }
  std::string TypeName() const override { return "RawImage"; }

  void SetTexture(std::shared_ptr<Texture> texture);
  const Texture* CurrentTexture();

  void Draw(UiDrawContext& context) override;
  bool AddDrawState(UiDrawKey& key) const override;
  float PreferredSize(int axis, float width) override;

 private:
  std::shared_ptr<Texture> _texture;
  bool _given = false;
};

}  // namespace engine
