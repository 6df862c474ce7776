#include "engine/render/ShapeImageCache.h"

#include <SDL.h>

#include "engine/render/RendererCaches.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Only the GPU-side texture: these images are copied by SDL, never read back on the CPU, so
// they skip the pixel copy that Texture::FromPixels keeps.
class ShapeImage : public Texture {
 public:
  ShapeImage(SDL_Texture* texture, glm::ivec2 size) : Texture(texture, size, "shape image") {}
};
}  // namespace

std::shared_ptr<Texture> ShapeImageCache::Upload(SDL_Renderer* renderer, int width, int height,
                                                 const std::vector<uint32_t>& argb) {
  if (renderer == nullptr || width <= 0 || height <= 0 ||
      argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return nullptr;
  SDL_Texture* handle =
      SDL_CreateTexture(renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, width, height);
  if (handle == nullptr) return nullptr;
  SDL_UpdateTexture(handle, nullptr, argb.data(), width * 4);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  return std::make_shared<ShapeImage>(handle, glm::ivec2(width, height));
}

ShapeImageCache::ShapeImageCache(size_t maxBytes, size_t maxImages)
    : _maxBytes(maxBytes), _maxImages(maxImages == 0 ? 1 : maxImages) {}

ShapeImageCache::~ShapeImageCache() = default;

Texture* ShapeImageCache::Get(const Key& key, const Make& make) {
  if (auto it = _index.find(key); it != _index.end()) {
    _order.splice(_order.begin(), _order, it->second);
    return it->second->image.get();
  }
  auto image = make();
  if (!image) return nullptr;
  size_t bytes = static_cast<size_t>(image->Size().x) * static_cast<size_t>(image->Size().y) * 4;
  // Room is made before the new image arrives, so the bounds hold with it counted.
  Trim(bytes >= _maxBytes ? 0 : _maxBytes - bytes, _maxImages - 1);
  _order.push_front({key, std::move(image), bytes});
  _index.emplace(key, _order.begin());
  _bytes += bytes;
  return _order.front().image.get();
}

void ShapeImageCache::Trim(size_t keepBytes, size_t keepImages) {
  while (!_order.empty() && (_bytes > keepBytes || _order.size() > keepImages)) {
    _bytes -= _order.back().bytes;
    _index.erase(_order.back().key);
    _order.pop_back();
  }
}

void ShapeImageCache::Clear() { Trim(0, 0); }

}  // namespace engine
