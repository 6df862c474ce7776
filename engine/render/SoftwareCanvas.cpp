#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// SDL's software renderer blends in these exact steps (checked against it channel by channel
// for every colour, alpha and target value); the same steps here leave every pixel as SDL
// would, only several times faster.
namespace {
inline uint32_t Div255(uint32_t v) { return v / 255; }
// Red and blue (or alpha and green, shifted down) times `k`, each divided by 255 and rounded
// down as Div255 does: (x + 1 + (x >> 8)) >> 8 equals x / 255 for every product of two bytes,
// and each product fits its 16-bit lane, so one multiply serves two channels without
// branches the compiler cannot vectorise.
inline uint32_t TimesDiv255(uint32_t lanes, uint32_t k) {
  uint32_t x = lanes * k;
  return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}
inline uint32_t ScaleDiv255(uint32_t p, uint32_t k) {
  return (TimesDiv255((p >> 8) & 0x00FF00FFu, k) << 8) | TimesDiv255(p & 0x00FF00FFu, k);
}

// dst[i] = ScaleDiv255(a[i], ka) + (b ? ScaleDiv255(b[i], kb) : add), `a` may be `dst`: a fill
// over what is there (b null) or a faded copy over it. The sums never carry out of a channel.
// SSE2 (every x86-64) works on eight channels in 16-bit lanes at once, where the compiler would
// widen to 32-bit multiplies that SSE2 lacks.
void ScaleAndAddRow(uint32_t* dst, const uint32_t* a, uint32_t ka, const uint32_t* b, uint32_t kb,
                    uint32_t add, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i va = _mm_set1_epi16(static_cast<short>(ka)),
                vb = _mm_set1_epi16(static_cast<short>(kb));
  const __m128i constant = _mm_set1_epi32(static_cast<int>(add));
  auto scale = [&](__m128i p, __m128i k) {
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), k);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), k);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
    return _mm_packus_epi16(lo, hi);
  };
  for (; x + 4 <= n; x += 4) {
    __m128i first = scale(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)), va);
    __m128i second =
        b ? scale(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x)), vb) : constant;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_add_epi8(first, second));
  }
#endif
  for (; x < n; ++x) dst[x] = ScaleDiv255(a[x], ka) + (b ? ScaleDiv255(b[x], kb) : add);
}
// A straight-alpha pixel over another with no colour or alpha mod: each term rounded down
// apart, the alpha channel weighted by 255, and the two ends of the alpha range exact.
inline uint32_t BlendStraight(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t inv = 255 - a;
  uint32_t srb = (((s & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
  uint32_t sg = (((s & 0x0000FF00u) * a) >> 8) & 0x0000FF00u;
  uint32_t drb = (((d & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
  uint32_t dg = (((d & 0x0000FF00u) * inv) >> 8) & 0x0000FF00u;
  uint32_t alpha = ((a * 255) >> 8) + (((d >> 24) * inv) >> 8);
  return (alpha << 24) | (srb + drb) | (sg + dg);
}
// A row of BlendStraight; SSE2 blends four pixels at once, each channel in a 16-bit lane.
void BlendStraightRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // The alpha lane of each pixel is weighted by 255 instead of by the alpha.
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i all255 = _mm_set1_epi16(255);
  auto half = [&](__m128i s16, __m128i d16) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i k = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane);
    __m128i fromSource = _mm_srli_epi16(_mm_mullo_epi16(s16, k), 8);
    __m128i fromTarget = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(all255, a)), 8);
    return _mm_add_epi16(fromSource, fromTarget);
  };
  for (; x + 4 <= n; x += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    __m128i alpha = _mm_and_si128(s, alphaMask);
    __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, alphaMask);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    __m128i blended =
        _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                         half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    // Transparent pixels leave the target, opaque ones replace it, as SDL's ends of the range.
    blended = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), blended),
                           _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), blended);
  }
#endif
  for (; x < n; ++x) dst[x] = BlendStraight(src[x], dst[x]);
}

// With a colour or alpha mod: each channel modulated, multiplied by the alpha and blended,
// every step divided by 255 and rounded down.
inline uint32_t BlendModulated(uint32_t s, uint32_t d, uint32_t mr, uint32_t mg, uint32_t mb,
                               uint32_t ma) {
  uint32_t sr = Div255(((s >> 16) & 255) * mr), sg = Div255(((s >> 8) & 255) * mg),
           sb = Div255((s & 255) * mb), sa = Div255((s >> 24) * ma);
  if (sa < 255) sr = Div255(sr * sa), sg = Div255(sg * sa), sb = Div255(sb * sa);
  uint32_t inv = 255 - sa;
  uint32_t dr = sr + Div255(inv * ((d >> 16) & 255)), dg = sg + Div255(inv * ((d >> 8) & 255)),
           db = sb + Div255(inv * (d & 255)), da = sa + Div255(inv * (d >> 24));
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}
}  // namespace

void SoftwareCanvas::BlendRect(glm::ivec2 min, glm::ivec2 max, uint32_t argb) {
  min = glm::max(min, glm::ivec2(0, _clipY0));
  max = glm::min(max, glm::ivec2(_size.x, _clipY1));
  if (min.x >= max.x || min.y >= max.y) return;
  uint32_t a = argb >> 24, inv = 255 - a;
  uint32_t add = (a << 24) | (Div255(((argb >> 16) & 255) * a) << 16) |
                 (Div255(((argb >> 8) & 255) * a) << 8) | Div255((argb & 255) * a);
  int n = max.x - min.x;
  for (int y = min.y; y < max.y; ++y) {
    uint32_t* row = Row(y) + min.x;
    ScaleAndAddRow(row, row, inv, nullptr, 0, add, n);
  }
}

bool SoftwareCanvas::Composite(const uint32_t* source, int sourcePitch, glm::ivec2 min,
                               glm::ivec2 max, uint32_t mod, bool replace) {
  bool plain = mod == 0xFFFFFFFFu;
  // A modulated copy is left to SDL: nothing draws one often enough to be worth its steps.
  if (replace && !plain) return false;
  glm::ivec2 from = glm::max(min, glm::ivec2(0, _clipY0));
  glm::ivec2 to = glm::min(max, glm::ivec2(_size.x, _clipY1));
  if (from.x >= to.x || from.y >= to.y) return true;
  source += static_cast<ptrdiff_t>(from.y - min.y) * sourcePitch + (from.x - min.x);
  int n = to.x - from.x;
  uint32_t mr = (mod >> 16) & 255, mg = (mod >> 8) & 255, mb = mod & 255, ma = mod >> 24;
  // Opaque source pixels under an alpha mod alone (a picture fading in): the modulated source
  // plus the weighted target, without branches, for rows that hold only such pixels.
  bool alphaOnly = !plain && mr == 255 && mg == 255 && mb == 255;
  uint32_t inv = 255 - ma;
  for (int y = from.y; y < to.y; ++y, source += sourcePitch) {
    uint32_t* __restrict dst = Row(y) + from.x;
    const uint32_t* __restrict src = source;
    if (replace) {
      std::memcpy(dst, src, sizeof(uint32_t) * n);
    } else if (plain) {
      BlendStraightRow(dst, src, n);
    } else if (alphaOnly) {
      uint32_t all = 0xFFFFFFFFu;
      for (int x = 0; x < n; ++x) all &= src[x];
      if ((all >> 24) == 255) {
        // The source's alpha channel scales to the mod itself: ma + inv * target alpha / 255.
        ScaleAndAddRow(dst, src, ma, dst, inv, 0, n);
      } else {
        for (int x = 0; x < n; ++x) dst[x] = BlendModulated(src[x], dst[x], 255, 255, 255, ma);
      }
    } else {
      for (int x = 0; x < n; ++x) dst[x] = BlendModulated(src[x], dst[x], mr, mg, mb, ma);
    }
  }
  return true;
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

namespace {
// std::ceil for the canvas's range of coordinates, without the library's rounding-mode dance.
inline int CeilToInt(float v) {
  v = std::clamp(v, -1e9f, 1e9f);  // a point projected from far away stays a valid int
  int i = static_cast<int>(v);
  return i + (v > static_cast<float>(i));
}
// One side of a convex outline from u down to v: x at any row centre from one multiply.
struct Edge {
  float ux, uy, slope;
  void Set(const glm::vec2& u, const glm::vec2& v) {
    float dy = v.y - u.y;
    ux = u.x, uy = u.y;
    slope = dy == 0 ? 0.0f : (v.x - u.x) / dy;
  }
  float At(float y) const { return ux + (y - uy) * slope; }
};

// Blend(colour, pixel) along a run; SSE2 blends four pixels at once in 16-bit lanes with the
// same rounded steps, so every pixel comes out as Blend leaves it.
inline void BlendColourRun(uint32_t* row, int n, uint32_t colour) {
  uint32_t a = colour >> 24;
  if (a == 0) return;
  int x = 0;
#if defined(__SSE2__)
  if (a < 255) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i round = _mm_set1_epi16(0x80);
    const __m128i add = _mm_set1_epi32(static_cast<int>(colour & 0x00FFFFFFu));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto scale = [&](__m128i d16) {
      __m128i t = _mm_mullo_epi16(d16, inv);
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, round), _mm_srli_epi16(t, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      __m128i s =
          _mm_packus_epi16(scale(_mm_unpacklo_epi8(d, zero)), scale(_mm_unpackhi_epi8(d, zero)));
      // The alpha lane's scaled value is dropped: the target stays opaque.
      s = _mm_or_si128(_mm_add_epi32(_mm_andnot_si128(alpha, s), add), alpha);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), s);
    }
  }
#endif
  for (; x < n; ++x) row[x] = Blend(colour, row[x]);
}

// One colour over a row's pixels [0, n).
inline void FillRun(uint32_t* row, int n, uint32_t value) {
#if defined(__SSE2__)
  if (n >= 4) {
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    uint32_t* last = row + n - 4;
    for (; row < last; row += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last), v);
    return;
  }
#endif
  std::fill(row, row + n, value);
}
// The same for a run of at most 16 pixels with 16 pixels of the buffer from `row` on: those
// 16 are read and written whatever the length, the ones past it written back unchanged, so no
// branch depends on the length. The world's faces are mostly a few pixels wide, and a
// mispredicted branch per row costs more than filling them.
inline void FillShortRun(uint32_t* row, int n, uint32_t value) {
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(value)), count = _mm_set1_epi32(n);
  const __m128i four = _mm_set1_epi32(4);
  __m128i index = _mm_set_epi32(3, 2, 1, 0);
  for (int c = 0; c < 4; ++c, index = _mm_add_epi32(index, four)) {
    auto* at = reinterpret_cast<__m128i*>(row + 4 * c);
    __m128i inside = _mm_cmplt_epi32(index, count);
    __m128i was = _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(inside, v), _mm_andnot_si128(inside, was)));
  }
#else
  std::fill(row, row + n, value);
#endif
}
}  // namespace

void SoftwareCanvas::FillConvex(const glm::vec2* p, int n, Color color) {
  if (n < 3 || color.a <= 0) return;
  float top = p[0].y, bottom = p[0].y, area = 0;
  for (int i = 0; i < n; ++i) {
    top = std::min(top, p[i].y);
    bottom = std::max(bottom, p[i].y);
    // Twice the signed area, from the first point so that a small face far out keeps it.
    glm::vec2 u = p[i] - p[0], v = p[i + 1 == n ? 0 : i + 1] - p[0];
    area += u.x * v.y - v.x * u.y;
  }
  // Nothing to cover (a face seen edge on), or a point that is no number.
  if (!(area != 0) || !std::isfinite(area)) return;
  int y0 = std::max(_clipY0, CeilToInt(top - 0.5f));
  int y1 = std::min(_clipY1, CeilToInt(bottom - 0.5f));
  if (y1 <= y0) return;
  bool opaque = color.a >= 1.0f;
  uint32_t solid = Pack(color), premul = Premul(color);
  // A convex outline is where its edges' half-planes meet: on a row, right of every edge that
  // bounds it on the left and left of every edge on its right. That takes the same steps on
  // every row, with no walk along the outline's chains whose branches would mispredict on the
  // small faces that most of the world is made of. Each edge is measured from its upper end,
  // as the face on its other side measures it, so neighbours agree on every row.
  constexpr int ON_STACK = 64;
  Edge stack[ON_STACK];
  thread_local std::vector<Edge> heap;
  Edge* edges = stack;
  if (n > ON_STACK) {
    heap.resize(static_cast<size_t>(n));
    edges = heap.data();
  }
  // Left bounds fill from the front, right bounds from the back.
  int lefts = 0, rightsFrom = n;
  bool clockwise = area > 0;  // screen y grows downwards
  for (int i = 0; i < n; ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[i + 1 == n ? 0 : i + 1];
    if (u.y == v.y) continue;  // a level edge bounds rows only
    bool down = v.y > u.y;
    Edge& e = down == clockwise ? edges[--rightsFrom] : edges[lefts++];
    if (down) {
      e.Set(u, v);
    } else {
      e.Set(v, u);
    }
  }
  const float width = static_cast<float>(_size.x);
  const ptrdiff_t end = static_cast<ptrdiff_t>(_pitch) * (_size.y - 1) + _size.x;
  // Four rows at a time: their spans first, then their fills.
  for (int y = y0; y < y1; y += 4) {
    alignas(16) int spanX0[4], spanX1[4];
#if defined(__SSE2__)
    const __m128 half = _mm_set1_ps(0.5f);
    __m128 rowY = _mm_add_ps(
        _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(y), _mm_set_epi32(3, 2, 1, 0))), half);
    __m128 xl = _mm_setzero_ps(), xr = _mm_set1_ps(width);
    auto at = [&](const Edge& e) {
      return _mm_add_ps(_mm_set1_ps(e.ux),
                        _mm_mul_ps(_mm_sub_ps(rowY, _mm_set1_ps(e.uy)), _mm_set1_ps(e.slope)));
    };
    for (int e = 0; e < lefts; ++e) xl = _mm_max_ps(at(edges[e]), xl);
    for (int e = rightsFrom; e < n; ++e) xr = _mm_min_ps(at(edges[e]), xr);
    auto ceilToInt = [&](__m128 v) {  // CeilToInt on four lanes
      v = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-1e9f)), _mm_set1_ps(1e9f));
      __m128i i = _mm_cvttps_epi32(v);
      return _mm_sub_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(v, _mm_cvtepi32_ps(i))));
    };
    _mm_store_si128(reinterpret_cast<__m128i*>(spanX0), ceilToInt(_mm_sub_ps(xl, half)));
    _mm_store_si128(reinterpret_cast<__m128i*>(spanX1), ceilToInt(_mm_sub_ps(xr, half)));
#else
    for (int k = 0; k < 4; ++k) {
      float rowY = static_cast<float>(y + k) + 0.5f, xl = 0, xr = width;
      for (int e = 0; e < lefts; ++e) xl = std::max(xl, edges[e].At(rowY));
      for (int e = rightsFrom; e < n; ++e) xr = std::min(xr, edges[e].At(rowY));
      spanX0[k] = CeilToInt(xl - 0.5f);
      spanX1[k] = CeilToInt(xr - 0.5f);
    }
#endif
    int rows = std::min(4, y1 - y);
    for (int k = 0; k < rows; ++k) {
      int x0 = spanX0[k], count = spanX1[k] - x0;
      if (count <= 0) continue;
      uint32_t* row = Row(y + k) + x0;
      if (!opaque)
        BlendColourRun(row, count, premul);
      else if (count <= 16 && (row - _px) + 16 <= end)
        FillShortRun(row, count, solid);
      else
        FillRun(row, count, solid);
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
      FillRun(row + x0, x1 - x0, solid);
    } else {
      BlendColourRun(row + x0, x1 - x0, premul);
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
