#pragma once
// A sprite standing upright towards the camera at the node's position (barrels in flight,
// coins, markers): `height` world units tall, its width from the sprite's aspect. The sprite is
// rasterised once at the pixel size it is drawn at and then only copied, which is what lets
// thousands of them fly at once.
#include <memory>
#include <string>

#include "engine/render/WorldRenderer.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public WorldRenderer {
 public:
  std::string TypeName() const override { return "SpriteRenderer"; }
  std::string sprite;   // resource path
  float height = 1.0f;  // world units

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("height", height);
    v("color", color);
    v("layer", layer);
    v("sortingOrder", sortingOrder);
  }

  void Collect(const CameraView& view, WorldDrawList& list) override;

 private:
  std::shared_ptr<Sprite> _baked;
  std::string _bakedPath;
  int _bakedHeight = 0;
};

}  // namespace engine
