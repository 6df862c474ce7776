#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"

namespace {

using engine::Color;

struct Entry {
  int order;
  float depth;
};

// The drawing order std::stable_sort gives: sortingOrder up, then far to near, ties as added.
std::vector<size_t> ExpectedOrder(const std::vector<Entry>& entries) {
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (entries[a].order != entries[b].order) return entries[a].order < entries[b].order;
    return entries[a].depth > entries[b].depth;
  });
  return order;
}

// Rasterises one rectangle per entry into a one-row strip and reads back the order they were
// drawn in: the j-th expected entry covers columns [0, n - j), so when drawn in the expected
// order column x ends up showing the entry expected at n - 1 - x, and any other order shows
// a different entry in some column.
std::vector<size_t> DrawnOrder(const std::vector<Entry>& entries) {
  std::vector<size_t> expected = ExpectedOrder(entries);
  size_t n = entries.size();
  std::vector<float> width(n);
  for (size_t j = 0; j < n; ++j) width[expected[j]] = float(n - j);
  engine::WorldDrawList list;
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 quad[4] = {{0, 0}, {width[i], 0}, {width[i], 1}, {0, 1}};
    list.Begin(entries[i].order, entries[i].depth);
    list.AddPolygon(quad, 4, Color::Hex(static_cast<uint32_t>(i + 1)));
  }
  std::vector<uint32_t> pixels(n, 0xFF000000u);
  engine::SoftwareCanvas canvas(pixels.data(), static_cast<int>(n), {static_cast<int>(n), 1});
  list.Rasterise(canvas);
  std::vector<size_t> drawn(n);
  for (size_t x = 0; x < n; ++x) drawn[n - 1 - x] = (pixels[x] & 0xFFFFFFu) - 1;
  return drawn;
}

TEST(WorldDrawList, DrawsByOrderThenFarToNearKeepingTiesInTheOrderAdded) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      {"ties keep the order added", {{0, 5}, {0, 5}, {0, 5}, {0, 5}}},
      {"farther first", {{0, 1}, {0, 9}, {0, 4}, {0, 7}}},
      {"negative depths", {{0, -1}, {0, -9}, {0, 2}, {0, -0.5f}}},
      {"sorting order before depth", {{1, 100}, {-1, 0}, {0, 50}, {-2, -5}, {1, -3}}},
      {"minus zero ties with zero", {{0, 0.0f}, {0, -0.0f}, {0, 0.0f}}},
      {"extreme orders", {{INT32_MAX, 0}, {INT32_MIN, 0}, {0, 0}, {-1, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawnOrder(c.entries), ExpectedOrder(c.entries)) << c.name;
}

TEST(WorldDrawList, ManyItemsWithCloseDepthsSortLikeAStableSort) {
  // Enough items, and depths close enough, that every byte of the key takes part.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> depth(-40.0f, 40.0f);
  std::vector<Entry> entries;
  for (int i = 0; i < 700; ++i) {
    float d = i % 5 == 0 ? 12.5f : depth(random);
    if (i % 7 == 0) d = std::nextafter(12.5f, 100.0f);
    entries.push_back({i % 11 == 0 ? -3 : 0, d});
  }
  EXPECT_EQ(DrawnOrder(entries), ExpectedOrder(entries));
}

TEST(WorldDrawList, BandedDrawingPaintsEachPixelOnceAndStartsFromTheImageUnder) {
  // Translucent faces crossing band seams: a pixel drawn by two bands would come out darker.
  constexpr int W = 37, H = 300;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-10.0f, W + 10.0f), y(-20.0f, H + 20.0f);
  std::vector<std::array<glm::vec2, 3>> faces;
  for (int i = 0; i < 40; ++i)
    faces.push_back({{{x(random), y(random)}, {x(random), y(random)}, {x(random), y(random)}}});
  std::vector<uint32_t> under(W * H);
  for (size_t i = 0; i < under.size(); ++i) under[i] = 0xFF000000u | uint32_t(i * 2654435761u);

  std::vector<uint32_t> expected = under;
  engine::SoftwareCanvas direct(expected.data(), W, {W, H});
  engine::WorldDrawList list;
  for (size_t i = 0; i < faces.size(); ++i) {
    Color color = Color::Hex(0x204080 + uint32_t(i) * 0x030507, 0.5f);
    direct.FillConvex(faces[i].data(), 3, color);
    list.Begin(0, -float(i));  // nearer each time: drawn in the order added
    list.AddPolygon(faces[i].data(), 3, color);
  }
  std::vector<uint32_t> banded(W * H, 0);
  engine::SoftwareCanvas canvas(banded.data(), W, {W, H});
  list.Rasterise(canvas, under.data(), W);
  EXPECT_EQ(banded, expected);
}

TEST(SoftwareCanvas, SpanCopiesMatchBlendingEveryPixelWhereverTheSpriteLands) {
  engine::OffscreenRenderContext context(8, 8);
  // A sprite with transparent ends, an anti-aliased rim and an opaque middle on most rows.
  constexpr int SW = 13, SH = 9;
  std::vector<uint8_t> rgba(SW * SH * 4);
  for (int y = 0; y < SH; ++y) {
    for (int x = 0; x < SW; ++x) {
      uint8_t* p = &rgba[(y * SW + x) * 4];
      int edge = std::min({x, SW - 1 - x, y, SH - 1 - y});
      p[0] = uint8_t(40 + 15 * x), p[1] = uint8_t(200 - 20 * y), p[2] = uint8_t(90 + x * y);
      p[3] = edge == 0 ? 0 : edge == 1 ? uint8_t(60 + 10 * y) : edge == 2 && x % 3 ? 200 : 255;
    }
  }
  auto texture = engine::Texture::FromPixels(SW, SH, rgba.data(), "SpanTest");
  ASSERT_TRUE(texture && texture->CpuPixels());
  constexpr int W = 40, H = 30;
  const glm::ivec2 places[] = {{10, 10}, {-5, 4}, {33, 20}, {-12, 3}, {40, 0},
                               {6, -4},  {6, 26}, {0, 0},   {27, 21}, {-3, -3}};
  for (glm::ivec2 at : places) {
    for (int bandSeam : {0, 12}) {
      std::vector<uint32_t> ground(W * H);
      for (size_t i = 0; i < ground.size(); ++i) ground[i] = 0xFF000000u | uint32_t(i * 40503u);
      std::vector<uint32_t> expected = ground, spans = ground;
      engine::SoftwareCanvas reference(expected.data(), W, {W, H});
      reference.Blit(texture->CpuPixels(), SW, {0, 0}, {SW, SH}, at);
      engine::SoftwareCanvas canvas(spans.data(), W, {W, H});
      if (bandSeam == 0) {
        canvas.BlitSpans(*texture, at);
      } else {
        canvas.ClipRows(0, bandSeam);
        canvas.BlitSpans(*texture, at);
        canvas.ClipRows(bandSeam, H);
        canvas.BlitSpans(*texture, at);
      }
      EXPECT_EQ(spans, expected) << "at " << at.x << "," << at.y << " seam " << bandSeam;
    }
  }
}

}  // namespace
