/*
 * Blurs a picture of 32-bit pixels on the processor in three stages: Downsample averages blocks
 * into a small picture, Blit smooths that picture repeatedly, and Upsample enlarges it to full
 * size with linear blending. The stages share _small, _a and _b, so Downsample has to run first to
 * set their sizes, and each stage finds its input in _a. Where SSE2 is available, runs of four
 * pixels go through vector code and plain code finishes the rest. The pixels written to the target
 * are always fully opaque.
 */
#include "framework/windows/components/BlurFilter.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VARN {
namespace {

// Two colour channels of a pixel sit in the low bytes of two 16-bit lanes, so one 32-bit
// multiply-add weighs two channels at once; weights out of 256 keep every lane below 2^16.
constexpr uint32_t LANES = 0x00FF00FFu;
// Half of 256 in each lane, so the shift by 8 rounds to nearest: 384 is 1.5 * 256, and (384 + 128)
// >> 8 gives 2.
constexpr uint32_t ROUND = 0x00800080u;

// Needs 2 * side + centre = 256. A lane then reaches at most 255 * 256 + 128 = 65408 and cannot
// carry into its neighbour. With side 64 and centre 128, channels 0, 0, 200 give (12800 + 128) >>
// 8 = 50.
inline uint32_t Mix3(uint32_t l, uint32_t c, uint32_t r, uint32_t side, uint32_t centre) {
  uint32_t lo = ((l & LANES) + (r & LANES)) * side + (c & LANES) * centre + ROUND;
  uint32_t hi =
      (((l >> 8) & LANES) + ((r >> 8) & LANES)) * side + ((c >> 8) & LANES) * centre + ROUND;
  // The results sit in the upper byte of each lane. The low pair is shifted down, while the high
  // pair is already where its channels belong and needs just the mask.
  return ((lo >> 8) & LANES) | (hi & ~LANES);
}

// The weight t runs from 0 (all a) to 256 (all b). Channels 10 and 20 with t = 64 give (1920 +
// 1280 + 128) >> 8 = 13.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t t) {
  uint32_t lo = (a & LANES) * (256 - t) + (b & LANES) * t + ROUND;
  uint32_t hi = ((a >> 8) & LANES) * (256 - t) + ((b >> 8) & LANES) * t + ROUND;
  return ((lo >> 8) & LANES) | (hi & ~LANES);
}

// out[x] = Mix3(l[x], c[x], r[x]) for a run of pixels.
void Mix3Row(const uint32_t* l, const uint32_t* c, const uint32_t* r, uint32_t* out, int n,
             uint32_t side, uint32_t centre) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i ws = _mm_set1_epi16(static_cast<int16_t>(side));
  const __m128i wc = _mm_set1_epi16(static_cast<int16_t>(centre));
  const __m128i round = _mm_set1_epi16(128);
  // Four pixels at a time, with unaligned loads because Blit passes pointers one and two pixels
  // into a row. A run shorter than four, even an empty one, falls through to the plain loop.
  for (; x + 4 <= n; x += 4) {
    __m128i pl = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + x));
    __m128i pc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + x));
    __m128i pr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + x));
    auto half = [&](__m128i a, __m128i b, __m128i m) {
      // Sums may pass 32767, but they stay below 65536 and the shift is a logical one, so the
      // lanes behave as unsigned numbers.
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_add_epi16(a, b), ws),
                                                        _mm_mullo_epi16(m, wc)),
                                          round),
                            8);
    };
    __m128i lo =
        half(_mm_unpacklo_epi8(pl, zero), _mm_unpacklo_epi8(pr, zero), _mm_unpacklo_epi8(pc, zero));
    __m128i hi =
        half(_mm_unpackhi_epi8(pl, zero), _mm_unpackhi_epi8(pr, zero), _mm_unpackhi_epi8(pc, zero));
    // The low half holds pixels 0 and 1, the high half 2 and 3; packing puts them back in order.
    // Each value is at most 255 by now, so nothing saturates.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
#endif
  // Same arithmetic as the vector loop, so a pixel's value does not depend on which loop handled
  // it.
  for (; x < n; ++x) out[x] = Mix3(l[x], c[x], r[x], side, centre);
}

// out[x] = Lerp(a[x], b[x], t) for a whole row.
void LerpRow(const uint32_t* a, const uint32_t* b, uint32_t t, uint32_t* out, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wb = _mm_set1_epi16(static_cast<int16_t>(t));
  const __m128i wa = _mm_set1_epi16(static_cast<int16_t>(256 - t));
  const __m128i round = _mm_set1_epi16(128);
  // Forces alpha to 255 whatever the blend gave, as the plain loop below does with its own mask.
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; x + 4 <= n; x += 4) {
    __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb));
    lo = _mm_srli_epi16(_mm_add_epi16(lo, round), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, round), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
  }
#endif
  for (; x < n; ++x) out[x] = Lerp(a[x], b[x], t) | 0xFF000000u;
}

// Where output pixel i of `out` samples a row or column of `in` reduced pixels: the two
// neighbours and the weight of the second, out of 256.
void SampleMap(int out, int in, int factor, std::vector<int>& i0, std::vector<int>& i1,
               std::vector<int>& w) {
  i0.resize(out);
  i1.resize(out);
  w.resize(out);
  for (int i = 0; i < out; ++i) {
    // Lines up pixel centres, not corners. With factor 4, output pixel 6 gives 6.5 / 4 - 0.5 =
    // 1.125: neighbours 1 and 2, weight 32 for the second. With factor 1, u equals i and the pixel
    // is copied.
    float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(factor) - 0.5f;
    int k = static_cast<int>(std::floor(u));
    float t = u - static_cast<float>(k);
    // Past the edge both neighbours become the border pixel. With factor 4, pixel 0 gives u =
    // -0.375, so k is -1 and both indices end up 0; the weight then makes no difference.
    int a = std::clamp(k, 0, in - 1);
    int b = std::clamp(k + 1, 0, in - 1);
    i0[i] = a;
    i1[i] = b;
    w[i] = static_cast<int>(std::lround(t * 256.0f));
  }
}

}  // namespace

void BlurFilter::Apply(const uint32_t* source, int sourcePitch, glm::ivec2 size, uint32_t* target,
                       int targetPitch, const Params& params) {
  if (size.x <= 0 || size.y <= 0) return;
  if (params.passes <= 0) {
    // No passes: the picture as it is, not even reduced.
    for (int y = 0; y < size.y; ++y) {
      // Both pitches count pixels, not bytes, as they step a pointer to 32-bit values.
      const uint32_t* in = source + static_cast<ptrdiff_t>(y) * sourcePitch;
      uint32_t* out = target + static_cast<ptrdiff_t>(y) * targetPitch;
      for (int x = 0; x < size.x; ++x) out[x] = in[x] | 0xFF000000u;
    }
    return;
  }
  // At least 1, since the factor is a divisor later on. At most 8, so a block sums up to 64 * 255
  // = 16320 per channel, which fits a 16-bit lane.
  const int factor = std::clamp(params.downsample, 1, 8);
  Downsample(source, sourcePitch, size, factor);
  const float offset = std::clamp(params.offset, 0.0f, 1.0f);
  // Each neighbour's weight out of 256. An offset of 0.5 gives 64, so a pixel keeps one half and
  // takes a quarter from each side; the clamp to 1 caps it at 128, where the centre weight reaches
  // 0 and not less.
  const int side = static_cast<int>(std::lround(offset * 128.0f));
  // One pass is two blits, A into B and B back into A; each blit leaves its result in A.
  for (int pass = 0; pass < params.passes; ++pass) {
    Blit(side);
    Blit(side);
  }
  Upsample(size, factor, target, targetPitch);
}

void BlurFilter::Downsample(const uint32_t* source, int sourcePitch, glm::ivec2 size, int factor) {
  // Rounded up, so a partial block at the edge still gets a pixel: a width of 10 with factor 4
  // gives 3, the last one covering two columns.
  _small = {(size.x + factor - 1) / factor, (size.y + factor - 1) / factor};
  const size_t count = static_cast<size_t>(_small.x) * _small.y;
  _a.assign(count, 0);
  // Not cleared, because Blit writes the whole of _b before it reads any of it.
  _b.resize(count);
#if defined(__SSE2__)
  if (factor == 4 && size.x % 4 == 0 && size.y % 4 == 0) {
    // The common case, four by four: each block row is one 16-byte load, its channel sums
    // are kept in 16-bit lanes (at most 16 * 255).
    const __m128i zero = _mm_setzero_si128();
    for (int sy = 0; sy < _small.y; ++sy) {
      const uint32_t* rows[4];
      for (int r = 0; r < 4; ++r)
        rows[r] = source + static_cast<ptrdiff_t>(sy * 4 + r) * sourcePitch;
      uint32_t* out = &_a[static_cast<size_t>(sy) * _small.x];
      for (int sx = 0; sx < _small.x; ++sx) {
        __m128i sum = zero;
        for (int r = 0; r < 4; ++r) {
          __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[r] + sx * 4));
          // Adds pixels 0 and 2 into the lower four lanes and pixels 1 and 3 into the upper four,
          // on top of the rows before.
          sum = _mm_add_epi16(
              sum, _mm_add_epi16(_mm_unpacklo_epi8(p, zero), _mm_unpackhi_epi8(p, zero)));
        }
        // Lanes 0-3 and 4-7 hold two pixels' channels each; fold them together.
        sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
        // Divides the sum of 16 pixels by 16, rounding to nearest: a sum of 40 gives (40 + 8) >> 4
        // = 3.
        sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(8)), 4);
        out[sx] =
            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero))) | 0xFF000000u;
      }
    }
    return;
  }
#endif
  // Running sums for each small pixel of the current block row, two channels to a word; they are
  // cleared for each new block row.
  std::vector<uint32_t> lo(_small.x), hi(_small.x);
  for (int sy = 0; sy < _small.y; ++sy) {
    std::fill(lo.begin(), lo.end(), 0u);
    std::fill(hi.begin(), hi.end(), 0u);
    const int y0 = sy * factor, y1 = std::min(size.y, y0 + factor);
    for (int y = y0; y < y1; ++y) {
      const uint32_t* row = source + static_cast<ptrdiff_t>(y) * sourcePitch;
      for (int sx = 0; sx < _small.x; ++sx) {
        const int x0 = sx * factor, x1 = std::min(size.x, x0 + factor);
        uint32_t l = 0, h = 0;
        for (int x = x0; x < x1; ++x) {
          l += row[x] & LANES;
          h += (row[x] >> 8) & LANES;
        }
        lo[sx] += l;
        hi[sx] += h;
      }
    }
    uint32_t* out = &_a[static_cast<size_t>(sy) * _small.x];
    const uint32_t rows = static_cast<uint32_t>(y1 - y0);
    for (int sx = 0; sx < _small.x; ++sx) {
      // The number of source pixels really in the block, so edge blocks are not darkened: at width
      // 10 and factor 4, the last block of a full row has 2 * 4 = 8 pixels and not 16.
      const uint32_t n =
          rows * static_cast<uint32_t>(std::min(size.x, (sx + 1) * factor) - sx * factor);
      auto channel = [n](uint32_t lanes, int shift) { return ((lanes >> shift) & 0xFFFFu) / n; };
      const uint32_t b = channel(lo[sx], 0), r = channel(lo[sx], 16);
      const uint32_t g = channel(hi[sx], 0);
      out[sx] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
}

void BlurFilter::Blit(int sideWeight) {
  const uint32_t side = static_cast<uint32_t>(sideWeight);
  // The three weights add up to 256, so an even area keeps its value however many passes run.
  const uint32_t centre = 256 - 2 * side;
  const int w = _small.x, h = _small.y;
  // The four taps are separable: horizontal weights from A into B, then vertical ones from B
  // back into A. Edges repeat their last pixel, as a clamped texture does.
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = &_a[static_cast<size_t>(y) * w];
    uint32_t* out = &_b[static_cast<size_t>(y) * w];
    // A single column has no neighbours to mix, and the edge lines below would read outside the
    // row.
    if (w == 1) {
      out[0] = in[0];
      continue;
    }
    out[0] = Mix3(in[0], in[0], in[1], side, centre);
    // Inner pixels only; the two edge pixels are written separately. At width 2 the run is empty
    // and the edges are the whole row.
    Mix3Row(in, in + 1, in + 2, out + 1, w - 2, side, centre);
    out[w - 1] = Mix3(in[w - 2], in[w - 1], in[w - 1], side, centre);
  }
  for (int y = 0; y < h; ++y) {
    // The first and last rows stand in for their missing neighbour. Reading from _b while writing
    // _a keeps rows already finished from leaking into the ones after them.
    const uint32_t* up = &_b[static_cast<size_t>(std::max(0, y - 1)) * w];
    const uint32_t* mid = &_b[static_cast<size_t>(y) * w];
    const uint32_t* down = &_b[static_cast<size_t>(std::min(h - 1, y + 1)) * w];
    Mix3Row(up, mid, down, &_a[static_cast<size_t>(y) * w], w, side, centre);
  }
}

// Widens the few small rows first and then blends pairs of them for each output row, so the work
// across runs once per small row. At height 720 and factor 4 that is 180 rows.
void BlurFilter::Upsample(glm::ivec2 size, int factor, uint32_t* target, int targetPitch) {
  const int w = _small.x, h = _small.y;
  SampleMap(size.x, w, factor, _x0, _x1, _wx);
  _rows.resize(static_cast<size_t>(h) * size.x);
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = &_a[static_cast<size_t>(y) * w];
    uint32_t* out = &_rows[static_cast<size_t>(y) * size.x];
    for (int x = 0; x < size.x; ++x)
      out[x] = Lerp(in[_x0[x]], in[_x1[x]], static_cast<uint32_t>(_wx[x]));
  }
  std::vector<int> y0, y1, wy;
  SampleMap(size.y, h, factor, y0, y1, wy);
  for (int y = 0; y < size.y; ++y) {
    // Neighbouring output rows share a pair: with factor 4, rows 2 to 5 all mix small rows 0 and
    // 1, with weights 32, 96, 160 and 224 for the second.
    const uint32_t* a = &_rows[static_cast<size_t>(y0[y]) * size.x];
    const uint32_t* b = &_rows[static_cast<size_t>(y1[y]) * size.x];
    uint32_t* out = target + static_cast<ptrdiff_t>(y) * targetPitch;
    LerpRow(a, b, static_cast<uint32_t>(wy[y]), out, size.x);
  }
}

}  // namespace VARN
