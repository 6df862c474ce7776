#pragma once
// Internal to engine/render: exact-size, pre-tinted images of shapes (shadows, rounded corners,
// rings) for software renderers. There, stretching a mask and tinting it as it is copied costs
// several times an unscaled copy of an image that already has its final colours, so Graphics
// rasterises each (kind, size, radius, colour) once and copies it from here afterwards.
//
// Least recently used images are dropped once either bound is passed. A returned image is valid
// until the next Get or Clear. Images hold textures of the current renderer: the cache must go
// before that renderer does (Graphics owns it, and RenderContext drops Graphics first).
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Texture;

class ShapeImageCache {
 public:
  struct Key {
    int kind = 0;  // what the caller draws; keys of different kinds never meet
    int width = 0, height = 0;
    int radius = 0, extra = 0;  // the shape's corner radius and its softness or thickness
    int edges[4] = {};          // where its middle starts and ends: left, top, right, bottom
    uint32_t argb = 0;          // the tint the image is made with
    auto operator<=>(const Key&) const = default;
  };
  // Makes the image for a key that is not held; may return null (nothing is kept then).
  using Make = std::function<std::shared_ptr<Texture>()>;

  static constexpr size_t DEFAULT_MAX_BYTES = size_t{16} << 20;
  static constexpr size_t DEFAULT_MAX_IMAGES = 256;

  explicit ShapeImageCache(size_t maxBytes = DEFAULT_MAX_BYTES,
                           size_t maxImages = DEFAULT_MAX_IMAGES);
  ~ShapeImageCache();
  ShapeImageCache(const ShapeImageCache&) = delete;
  ShapeImageCache& operator=(const ShapeImageCache&) = delete;

  // The image held for `key`, made with `make` when missing. One image larger than the byte
  // bound is still returned, and dropped on the next miss.
  Texture* Get(const Key& key, const Make& make);

  // A texture of `renderer` from straight-alpha ARGB8888 rows, blended when drawn and never
  // modulated (its colour and alpha mods stay 255). Null when SDL refuses it.
  static std::shared_ptr<Texture> Upload(SDL_Renderer* renderer, int width, int height,
                                         const std::vector<uint32_t>& argb);

  size_t Count() const { return _order.size(); }
  // Pixel bytes held (4 per pixel).
  size_t Bytes() const { return _bytes; }
  void Clear();

 private:
  struct Entry {
    Key key;
    std::shared_ptr<Texture> image;
    size_t bytes;
  };
  void Trim(size_t keepBytes, size_t keepImages);
  size_t _maxBytes, _maxImages;
  size_t _bytes = 0;
  std::list<Entry> _order;  // most recently used first
  std::map<Key, std::list<Entry>::iterator> _index;
};

}  // namespace engine
