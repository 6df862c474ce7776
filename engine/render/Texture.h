#pragma once
// Textures on the current renderer (RenderContext::Current()).
//   auto tex = Texture::Load("Sprites/World/Ground");   // assets/Sprites/World/Ground.png
//   if (tex) graphics.DrawTexture(*tex, nullptr, dst);
// Loads are cached per renderer by resource path; a missing or unreadable file logs one error
// naming the path and yields null, and drawing code then draws nothing. A texture outlives
// its renderer safely: once the renderer is gone the texture reads as empty.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {

struct RendererLife;

class Texture {
 public:
  // Cached by path on the current renderer; null (logged) when missing or when there is no
  // renderer.
  static std::shared_ptr<Texture> Load(const std::string& resourcePath);
  // Straight-alpha RGBA bytes, row by row (width * 4 bytes per row). Null without a renderer.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                             std::string name = "");

  // A texture rewritten from memory every frame (Lock, write, Unlock), meant to be drawn opaque:
  // its alpha byte may be ignored. Null without a renderer.
  static std::shared_ptr<Texture> CreateStreaming(int width, int height, std::string name = "");
  // ARGB8888 rows; `pitch` in pixels. False when it cannot be written.
  bool Lock(uint32_t*& pixels, int& pitch);
  void Unlock();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Null once the renderer that made it is destroyed.
  SDL_Texture* Handle() const;
  glm::ivec2 Size() const { return _size; }
  const std::string& Name() const { return _name; }
  // Premultiplied ARGB pixels kept beside the texture for drawing in memory (textures made
  // from pixels); null for others.
  const uint32_t* CpuPixels() const { return _cpu.empty() ? nullptr : _cpu.data(); }
  // Per row of the CPU pixels: where it starts and stops being transparent and the opaque run
  // inside (begin == end when a row has none), so copies skip and memcpy what they can.
  struct RowSpans {
    int16_t visibleBegin, opaqueBegin, opaqueEnd, visibleEnd;
  };
  const std::vector<RowSpans>& CpuRowSpans() const { return _spans; }
  // Opaque textures replace what is under them instead of blending (faster in software).
  void SetOpaque(bool opaque);
  bool IsOpaque() const { return _opaque; }

  // A picture drawn whole over a software output every frame (a canvas's picture, the blurred
  // backdrop) is blended in memory there, several times faster than SDL blends it and to the
  // same pixels. Such a texture keeps a copy of its pixels (straight alpha, as SDL holds them)
  // that its owner keeps current.
  bool DrawsFromMemory() const { return _fromMemory; }
  // Copies rows [min, max) of ARGB `pixels` (`pitch` in pixels, the area's first pixel first)
  // into the copy, and draws from memory from now on.
  void UpdateMemoryCopy(const uint32_t* pixels, int pitch, glm::ivec2 min, glm::ivec2 max);
  // Back to drawing through SDL only (the copy is no longer kept current).
  void DropMemoryCopy();

 protected:
  Texture(SDL_Texture* texture, glm::ivec2 size, std::string name);
  SDL_Texture* _texture;
  glm::ivec2 _size;
  std::string _name;
  std::shared_ptr<RendererLife> _life;
  std::vector<uint32_t> _cpu;
  std::vector<RowSpans> _spans;
  bool _opaque = false;
  bool _fromMemory = false;
};

// A texture that can be drawn into: Graphics::PushTarget(rt) ... PopTarget(), then draw it like
// any texture (the blur behind windows samples the world this way).
class RenderTexture : public Texture {
 public:
  // Null without a renderer or when the renderer has no render targets.
  static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "");
  // Drawing with blending into a render texture cleared to transparent leaves its colours
  // multiplied by their alpha; this divides the alpha out again, so the texture then blends
  // over a picture as the drawing in it would have. Reads the pixels back: meant for software
  // renderers, after a redraw. False when they cannot be read or written.
  bool StraightenAlpha();
  // The same for the pixels from `min` to `max` (exclusive) only. A texture that draws from
  // memory (UpdateMemoryCopy) has that area of its copy brought up to date too.
  bool StraightenAlpha(glm::ivec2 min, glm::ivec2 max);
  // Draws from memory, its copy filled by every StraightenAlpha from now on (an owner that
  // straightens whatever it draws keeps the copy current).
  void KeepMemoryCopy() { UpdateMemoryCopy(nullptr, 0, {0, 0}, {0, 0}); }
  // Its pixels as ARGB rows (width * height, no padding), as drawn so far; false when the
  // renderer cannot read them back.
  bool ReadPixels(std::vector<uint32_t>& argb) const;

 private:
  using Texture::Texture;
};

}  // namespace engine
