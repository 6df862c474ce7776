#include "engine/ui/CanvasCache.h"

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

bool CanvasCache::BuildKey(const UiTree& tree, std::span<const int> visible, glm::ivec2 target,
                           UiDrawKey& key) {
  key.Add(target.x);
  key.Add(target.y);
  key.Add(tree.scale);  // texts are laid out at the canvas scale
  for (int index : visible) {
    const UiElement& e = tree.elements[index];
    key.Add(e.graphic);
    key.Add(e.toScreen);
    key.Add(e.rect->LocalRect());
    key.Add(e.alpha);
    key.Add(e.clipped);
    if (e.clipped) key.Add(e.clip);
    key.Add(e.graphic->color);
    key.Add(e.graphic->Tint());
    key.Add(e.shadow != nullptr);
    if (e.shadow != nullptr) {
      key.Add(e.shadow->effectColor);
      key.Add(e.shadow->effectDistance);
      key.Add(e.shadow->softness);
    }
    key.Add(e.outline != nullptr);
    if (e.outline != nullptr) {
      key.Add(e.outline->effectColor);
      key.Add(e.outline->effectDistance);
    }
    if (!e.graphic->AddDrawState(key)) return false;
  }
  return true;
}

bool CanvasCache::OpaqueBackdrop(const UiTree& tree, std::span<const int> visible,
                                 glm::ivec2 target) {
  if (visible.empty()) return false;
  const UiElement& e = tree.elements[visible.front()];
  // A plain unrounded image shape is one opaque fill of its rectangle (Image::DrawShape).
  auto* image = dynamic_cast<const Image*>(e.graphic);
  if (image == nullptr || !image->sprite.empty() || image->type == Image::Type::Filled)
    return false;
  if (e.toScreen[0][1] != 0 || e.toScreen[1][0] != 0) return false;  // turned
  float radius = image->cornerRadius * std::abs(e.toScreen[0][0]);
  if (radius > 0.5f || image->DrawColor(e.alpha).a < 1.0f) return false;
  Rect covered = e.rect->ScreenRect();
  if (e.clipped) covered = covered.Intersect(e.clip);
  return covered.x <= 0 && covered.y <= 0 && covered.x + covered.w >= float(target.x) &&
         covered.y + covered.h >= float(target.y);
}

CanvasCache::Outcome CanvasCache::Draw(Graphics& graphics, const UiTree& tree,
                                       std::span<const int> visible,
                                       const std::function<void()>& draw) {
  glm::ivec2 target = graphics.TargetSize();
  _key.Clear();
  if (!BuildKey(tree, visible, target, _key)) {
    // Nothing to compare the next frame with either.
    _lastKey.Clear();
    _holdsLastKey = false;
    _texture.reset();
    draw();
    return Outcome::Direct;
  }
  bool still = !_lastKey.Empty() && _key == _lastKey;
  std::swap(_key, _lastKey);
  if (!still) {
    _holdsLastKey = false;
    draw();
    return Outcome::Direct;
  }
  Rect whole{0, 0, float(target.x), float(target.y)};
  if (_holdsLastKey && _texture && _texture->Handle() != nullptr) {
    graphics.DrawTexture(_texture.get(), nullptr, whole);
    return Outcome::Reused;
  }
  if (!_texture || _texture->Handle() == nullptr || _texture->Size() != target)
    _texture = RenderTexture::Create(target.x, target.y, "canvas cache");
  if (!_texture) {
    draw();
    return Outcome::Direct;
  }
  graphics.PushTarget(_texture.get());
  graphics.Clear(Color::Clear());
  draw();
  bool opaque = OpaqueBackdrop(tree, visible, target);
  bool straight = opaque || _texture->StraightenAlpha();
  graphics.PopTarget();
  // An opaque picture is copied rather than blended: about a third cheaper in software.
  _texture->SetOpaque(opaque);
  if (!straight) {
    _texture.reset();
    draw();
    return Outcome::Direct;
  }
  _holdsLastKey = true;
  graphics.DrawTexture(_texture.get(), nullptr, whole);
  return Outcome::Redrawn;
}

}  // namespace engine
