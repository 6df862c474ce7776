#include "engine/ui/RawImage.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawKey.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
  _texture = std::move(t);
  _given = _texture != nullptr;
}

const Texture* RawImage::CurrentTexture() {
  if (_given) return _texture.get();
  if (texture.empty() || RenderContext::Current() == nullptr) return nullptr;
  // Cached by path per renderer, and a missing file is reported once, by the loader.
  if (!_texture || _texture->Name() != texture) _texture = Texture::Load(texture);
  return _texture.get();
}

float RawImage::PreferredSize(int axis, float) {
  const Texture* t = CurrentTexture();
  return t ? static_cast<float>(t->Size()[axis]) : -1.0f;
}

bool RawImage::AddDrawState(UiDrawKey& key) const {
  // A texture handed over at run time may be drawn into between frames (a blurred backdrop).
  if (_given) return false;
  key.Add(texture);
  key.Add(uvRect);
  return true;
}

void RawImage::Draw(UiDrawContext& context) {
  const Texture* t = CurrentTexture();
  if (t == nullptr) return;
  Color c = DrawColor(context.alpha);
  if (c.a <= 0.001f) return;
  glm::vec2 size = glm::vec2(t->Size());
  Rect source{uvRect.x * size.x, uvRect.y * size.y, uvRect.w * size.x, uvRect.h * size.y};
  context.graphics.DrawTexture(t, &source, context.ScreenRect(), c, context.AngleDegrees());
}

}  // namespace engine
