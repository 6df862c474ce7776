/*
 * Projects the node's position, turns its height into whole pixels and adds one sprite to the draw
 * list, holding on to the last baked sprite until the pixel height or path changes.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::Collect(const CameraView& view, WorldDrawList& list) {
  if (sprite.empty()) return;
  Node* node = GetNode();
  glm::vec3 world = list.ParentMatrix(node->Parent()) * glm::vec4(node->localPosition, 1.0f);
  glm::vec3 p = view.Project(world);
  float scale = std::abs(node->localScale.y);
  int pixels = RoundPixel(height * scale * view.pixelsPerUnit);
  if (pixels <= 0) return;
  if (!_baked || _bakedHeight != pixels || _bakedPath != sprite) {
    _baked = Sprite::LoadAtHeight(sprite, pixels);
    _bakedHeight = pixels;
    _bakedPath = sprite;
  }
  if (!_baked || !_baked->texture) return;
  // Drawn at the baked size when it has one, so the copy is a plain blit.
  float h =
      _baked->pixelsPerPoint == 1.0f && _baked->rect.h == pixels ? _baked->rect.h : float(pixels);
  // The width follows the baked aspect: a 30 by 40 rect drawn 40 high is 30 wide. The floor of 1
  // keeps an empty rect from dividing by zero.
  float w = h * _baked->rect.w / std::max(_baked->rect.h, 1.0f);
  Rect dst{float(RoundPixel(p.x - w * _baked->pivot.x)),
           float(RoundPixel(p.y - h * _baked->pivot.y)), w, h};
  list.Begin(sortingOrder, p.z);
  list.AddSprite(_baked->texture.get(), _baked->rect, dst, color);
}

}  // namespace engine
