#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {
namespace {
inline uint32_t Blend(uint32_t src, uint32_t dst) {
  uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  uint32_t inv = 255 - a;
  // Two channels per multiply: red and blue together, then green.
  uint32_t rb = (dst & 0x00FF00FFu) * inv;
  uint32_t g = (dst & 0x0000FF00u) * inv;
  rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  g = ((g + 0x00008000u + ((g >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
  return 0xFF000000u | ((src & 0x00FFFFFFu) + (rb | g));
}
// The same without the early outs, for runs of edge pixels: at a sprite's anti-aliased rim the
// alpha changes every pixel, so the branches above mispredict more than the multiplies cost.
// Exact for every alpha, so it matches Blend on the opaque target pixel for pixel.
inline uint32_t BlendAny(uint32_t src, uint32_t dst) {
  uint32_t inv = 255 - (src >> 24);
  uint32_t rb = (dst & 0x00FF00FFu) * inv;
  uint32_t g = (dst & 0x0000FF00u) * inv;
  rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  g = ((g + 0x00008000u + ((g >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
  return 0xFF000000u | ((src & 0x00FFFFFFu) + (rb | g));
}
inline void BlendRun(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = BlendAny(src[i], dst[i]);
}
// Opaque runs inside sprites are a dozen pixels: a call into the library's memcpy costs more
// than the copy. Setting the (already full) alpha keeps the compiler from turning the loop
// back into such a call; it vectorises instead.
inline void CopyRun(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
}
inline uint32_t Premul(Color c) {
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return (uint32_t(Color::Byte(a)) << 24) | (uint32_t(Color::Byte(c.r * a)) << 16) |
         (uint32_t(Color::Byte(c.g * a)) << 8) | Color::Byte(c.b * a);
}
}  // namespace

uint32_t SoftwareCanvas::Pack(Color c) {
  return 0xFF000000u | (uint32_t(Color::Byte(c.r)) << 16) | (uint32_t(Color::Byte(c.g)) << 8) |
         Color::Byte(c.b);
}

void SoftwareCanvas::Premultiply(const uint8_t* rgba, uint32_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = rgba + i * 4;
    uint32_t a = p[3];
    auto m = [a](uint32_t v) { return (v * a + 127) / 255; };
    out[i] = (a << 24) | (m(p[0]) << 16) | (m(p[1]) << 8) | m(p[2]);
  }
}

void SoftwareCanvas::ClipRows(int y0, int y1) {
  _clipY0 = std::clamp(y0, 0, _size.y);
  _clipY1 = std::clamp(y1, _clipY0, _size.y);
}

void SoftwareCanvas::Fill(Color color) {
  uint32_t v = Pack(color);
  for (int y = _clipY0; y < _clipY1; ++y) std::fill_n(Row(y), _size.x, v);
}

void SoftwareCanvas::CopyFrom(const uint32_t* pixels, int pitch) {
  for (int y = _clipY0; y < _clipY1; ++y)
    std::memcpy(Row(y), pixels + static_cast<ptrdiff_t>(y) * pitch, sizeof(uint32_t) * _size.x);
}

void SoftwareCanvas::FillConvex(const glm::vec2* p, int n, Color color) {
  if (n < 3 || color.a <= 0) return;
  // A convex outline splits at its top and bottom points into a left and a right chain; each
  // row then needs one x from each chain, found by walking the chains down as rows advance.
  int top = 0, bottom = 0;
  for (int i = 1; i < n; ++i) {
    if (p[i].y < p[top].y) top = i;
    if (p[i].y > p[bottom].y) bottom = i;
  }
  int y0 = std::max(_clipY0, static_cast<int>(std::ceil(p[top].y - 0.5f)));
  int y1 = std::min(_clipY1, static_cast<int>(std::ceil(p[bottom].y - 0.5f)));
  if (y1 <= y0) return;
  bool opaque = color.a >= 1.0f;
  uint32_t solid = Pack(color), premul = Premul(color);
  // Chain A walks forward from the top, chain B backward; which is left is found per row. A
  // clipped first row only walks further: the edge found for a row never depends on where
  // the walk began.
  int a0 = top, a1 = (top + 1) % n;
  int b0 = top, b1 = (top + n - 1) % n;
  auto at = [](const glm::vec2& u, const glm::vec2& v, float y) {
    float dy = v.y - u.y;
    return dy == 0 ? u.x : u.x + (y - u.y) * (v.x - u.x) / dy;
  };
  for (int y = y0; y < y1; ++y) {
    float sy = y + 0.5f;
    int guard = n;
    while (p[a1].y < sy && a1 != bottom && guard-- > 0) a0 = a1, a1 = (a1 + 1) % n;
    guard = n;
    while (p[b1].y < sy && b1 != bottom && guard-- > 0) b0 = b1, b1 = (b1 + n - 1) % n;
    float xa = at(p[a0], p[a1], sy), xb = at(p[b0], p[b1], sy);
    float xl = std::min(xa, xb), xr = std::max(xa, xb);
    int x0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5f)));
    int x1 = std::min(_size.x, static_cast<int>(std::ceil(xr - 0.5f)));
    if (x1 <= x0) continue;
    uint32_t* row = Row(y);
    if (opaque) {
      std::fill(row + x0, row + x1, solid);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = Blend(premul, row[x]);
    }
  }
}

namespace {
// Floor and ceiling of a / b for b > 0.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }
}  // namespace

void SoftwareCanvas::FillConvexFixed(const glm::ivec2* p, int n, Color color) {
  if (n < 3 || color.a <= 0) return;
  constexpr int64_t ONE = 256, HALF = 128;
  int top = 0, bottom = 0;
  for (int i = 1; i < n; ++i) {
    if (p[i].y < p[top].y) top = i;
    if (p[i].y > p[bottom].y) bottom = i;
  }
  // Rows whose centre y * 256 + 128 lies in [top, bottom).
  int y0 = static_cast<int>(std::max<int64_t>(_clipY0, CeilDiv(p[top].y - HALF, ONE)));
  int y1 = static_cast<int>(std::min<int64_t>(_clipY1, CeilDiv(p[bottom].y - HALF, ONE)));
  if (y1 <= y0) return;
  bool opaque = color.a >= 1.0f;
  uint32_t solid = Pack(color), premul = Premul(color);
  int a0 = top, a1 = (top + 1) % n;
  int b0 = top, b1 = (top + n - 1) % n;
  auto at = [](const glm::ivec2& u, const glm::ivec2& v, int64_t y) -> int64_t {
    int64_t dy = int64_t(v.y) - u.y;
    if (dy == 0) return u.x;
    return u.x + FloorDiv((y - u.y) * (int64_t(v.x) - u.x), dy);
  };
  for (int y = y0; y < y1; ++y) {
    int64_t sy = int64_t(y) * ONE + HALF;
    int guard = n;
    while (p[a1].y < sy && a1 != bottom && guard-- > 0) a0 = a1, a1 = (a1 + 1) % n;
    guard = n;
    while (p[b1].y < sy && b1 != bottom && guard-- > 0) b0 = b1, b1 = (b1 + n - 1) % n;
    int64_t xa = at(p[a0], p[a1], sy), xb = at(p[b0], p[b1], sy);
    int64_t xl = std::min(xa, xb), xr = std::max(xa, xb);
    int x0 = static_cast<int>(std::max<int64_t>(0, CeilDiv(xl - HALF, ONE)));
    int x1 = static_cast<int>(std::min<int64_t>(_size.x, CeilDiv(xr - HALF, ONE)));
    if (x1 <= x0) continue;
    uint32_t* row = Row(y);
    if (opaque) {
      std::fill(row + x0, row + x1, solid);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = Blend(premul, row[x]);
    }
  }
}

void SoftwareCanvas::Blit(const uint32_t* source, int sourcePitch, glm::ivec2 sourceMin,
                          glm::ivec2 size, glm::ivec2 at, Color tint) {
  int x0 = std::max(at.x, 0), y0 = std::max(at.y, _clipY0);
  int x1 = std::min(at.x + size.x, _size.x), y1 = std::min(at.y + size.y, _clipY1);
  if (x1 <= x0 || y1 <= y0) return;
  bool plain = tint.r >= 1 && tint.g >= 1 && tint.b >= 1 && tint.a >= 1;
  uint32_t tr = Color::Byte(tint.r), tg = Color::Byte(tint.g), tb = Color::Byte(tint.b),
           ta = Color::Byte(tint.a);
  for (int y = y0; y < y1; ++y) {
    const uint32_t* src = source + static_cast<ptrdiff_t>(sourceMin.y + y - at.y) * sourcePitch +
                          sourceMin.x + (x0 - at.x);
    uint32_t* dst = Row(y) + x0;
    int n = x1 - x0;
    if (plain) {
      for (int i = 0; i < n; ++i) dst[i] = Blend(src[i], dst[i]);
    } else {
      for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        uint32_t a = ((s >> 24) * ta + 127) / 255;
        uint32_t r = (((s >> 16) & 255) * tr * ta / 255 + 127) / 255;
        uint32_t g = (((s >> 8) & 255) * tg * ta / 255 + 127) / 255;
        uint32_t b = ((s & 255) * tb * ta / 255 + 127) / 255;
        dst[i] = Blend((a << 24) | (r << 16) | (g << 8) | b, dst[i]);
      }
    }
  }
}

void SoftwareCanvas::BlitSpans(const Texture& texture, glm::ivec2 at) {
  const uint32_t* pixels = texture.CpuPixels();
  const auto& spans = texture.CpuRowSpans();
  glm::ivec2 size = texture.Size();
  if (pixels == nullptr || static_cast<int>(spans.size()) != size.y) return;
  int y0 = std::max(at.y, _clipY0), y1 = std::min(at.y + size.y, _clipY1);
  if (y1 <= y0 || at.x >= _size.x || at.x + size.x <= 0) return;
  if (at.x >= 0 && at.x + size.x <= _size.x) {
    // Wholly inside horizontally, as nearly every sprite is: no per-row clamping.
    for (int y = y0; y < y1; ++y) {
      const auto& span = spans[y - at.y];
      const uint32_t* src = pixels + static_cast<ptrdiff_t>(y - at.y) * size.x;
      uint32_t* dst = Row(y) + at.x;
      BlendRun(dst + span.visibleBegin, src + span.visibleBegin,
               span.opaqueBegin - span.visibleBegin);
      CopyRun(dst + span.opaqueBegin, src + span.opaqueBegin, span.opaqueEnd - span.opaqueBegin);
      BlendRun(dst + span.opaqueEnd, src + span.opaqueEnd, span.visibleEnd - span.opaqueEnd);
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const auto& span = spans[y - at.y];
    const uint32_t* src = pixels + static_cast<ptrdiff_t>(y - at.y) * size.x;
    uint32_t* dst = Row(y);
    // Columns in source space, clipped to the canvas.
    int lo = std::max<int>(span.visibleBegin, -at.x);
    int hi = std::min<int>(span.visibleEnd, _size.x - at.x);
    if (hi <= lo) continue;
    int ob = std::clamp<int>(span.opaqueBegin, lo, hi),
        oe = std::clamp<int>(span.opaqueEnd, ob, hi);
    BlendRun(dst + at.x + lo, src + lo, ob - lo);
    CopyRun(dst + at.x + ob, src + ob, oe - ob);
    BlendRun(dst + at.x + oe, src + oe, hi - oe);
  }
}

}  // namespace engine
