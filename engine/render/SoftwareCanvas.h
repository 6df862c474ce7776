#pragma once
// Drawing straight into 32-bit ARGB pixels in memory, for the world under SDL's software
// renderer. SDL's own software paths fill and copy with streaming stores that skip the cache,
// which costs several nanoseconds a pixel; the world's thousands of sprites and faces are
// several times cheaper drawn here and handed to SDL as one texture per frame.
// Pixels are opaque in the target; sources are premultiplied ARGB.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

class Texture;

class SoftwareCanvas {
 public:
  // `pitch` in pixels. The canvas does not own the memory.
  SoftwareCanvas(uint32_t* pixels, int pitch, glm::ivec2 size)
      : _px(pixels), _pitch(pitch), _size(size) {}

  glm::ivec2 Size() const { return _size; }
  uint32_t* Row(int y) { return _px + static_cast<ptrdiff_t>(y) * _pitch; }
  // Limits every drawing call to rows [y0, y1) (clamped to the canvas), so a picture can be
  // drawn band by band while each band stays in cache; every pixel comes out as it would
  // without bands.
  void ClipRows(int y0, int y1);

  void Fill(Color color);
  // Copies a same-sized image (the cached ground) row by row, within the row clip.
  void CopyFrom(const uint32_t* pixels, int pitch);
  // A convex polygon, sampled at pixel centres (shared edges neither overlap nor leave gaps).
  void FillConvex(const glm::vec2* points, int count, Color color);
  // The same from points in 1/256 pixels, in integers throughout: moved by whole pixels, a
  // polygon covers exactly the same pixels moved, so pieces of a picture drawn apart (the
  // ground's tiles) join as if drawn in one.
  void FillConvexFixed(const glm::ivec2* points, int count, Color color);
  // Premultiplied ARGB source rect at (x, y), clipped to the canvas, colours times `tint`.
  void Blit(const uint32_t* source, int sourcePitch, glm::ivec2 sourceMin, glm::ivec2 size,
            glm::ivec2 at, Color tint = Color::White());
  // A whole texture's CPU pixels with its row spans (Texture::CpuRowSpans), untinted: skips the
  // transparent ends and copies the opaque middle of each row.
  void BlitSpans(const Texture& texture, glm::ivec2 at);

  // Blending as SDL's software renderer blends, pixel for pixel the same, for drawing into an
  // output SDL draws into too. A straight-alpha ARGB colour over the pixels from `min` to
  // `max` (exclusive), as SDL's blended fill.
  void BlendRect(glm::ivec2 min, glm::ivec2 max, uint32_t argb);
  // Straight-alpha ARGB `source` (`sourcePitch` pixels a row, its pixel for `min` first) over
  // the pixels from `min` to `max`, as SDL copies a texture with that colour and alpha mod
  // (bytes: ARGB, 0xFFFFFFFF for none) blended, or, with `replace`, unblended (an opaque
  // texture). False, drawing nothing, for what it does not do as SDL does (a modulated copy).
  bool Composite(const uint32_t* source, int sourcePitch, glm::ivec2 min, glm::ivec2 max,
                 uint32_t mod, bool replace);

  static uint32_t Pack(Color c);  // opaque ARGB of a colour (alpha ignored)
  // Straight RGBA bytes to premultiplied ARGB pixels.
  static void Premultiply(const uint8_t* rgba, uint32_t* out, size_t count);

 private:
  uint32_t* _px;
  int _pitch;
  glm::ivec2 _size;
  int _clipY0 = 0, _clipY1 = _size.y;
};

}  // namespace engine
