/*
 * Tests the cache of ready-made shape images and the drawing that uses such images. The cache
 * tests hand it a key and a maker that counts its calls, so hits, misses and evictions show in the
 * counter, the image count and the byte total. The last test draws the same shapes with images off
 * and on and compares the pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeImageCache.h"
#include "engine/render/Texture.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::ShapeImageCache;

class ShapeImageCacheTest : public ::testing::Test {
 protected:
  engine::OffscreenRenderContext context{64, 64};
  int made = 0;
  // Returns a maker that does nothing until the cache calls it, so made counts misses rather than
  // lookups. It uses the fixture's renderer, so it must not outlive the fixture.
  ShapeImageCache::Make Image(int w, int h) {
    return [this, w, h] {
      ++made;
      std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFF336699u);
      return ShapeImageCache::Upload(context.Renderer(), w, h, px);
    };
  }
  // Keys built here differ in n alone, so equal n means the same cached image.
  static ShapeImageCache::Key Key(int n) { return {1, 8, 8, n, 0, {}, 0xFF000000u}; }
};

TEST_F(ShapeImageCacheTest, MakesEachKeyOnceAndDropsTheLeastRecentlyUsed) {
  // An 8 by 8 image takes 256 bytes, far below the byte bound, so the limit of 3 images is what
  // forces evictions.
  ShapeImageCache cache(1 << 20, 3);
  // The second 0 is a hit that makes it the most recently used, leaving 1 as the oldest, then 2,
  // then 0.
  for (int k : {0, 1, 2, 0}) ASSERT_NE(cache.Get(Key(k), Image(8, 8)), nullptr);
  EXPECT_EQ(made, 3) << "a held key is not made again";
  cache.Get(Key(3), Image(8, 8));  // over the bound: 1 is the least recently used
  EXPECT_EQ(cache.Count(), 3u);
  // Checked before key 1, because bringing 1 back evicts another image.
  cache.Get(Key(0), Image(8, 8));
  EXPECT_EQ(made, 4) << "0 was used recently and kept";
  cache.Get(Key(1), Image(8, 8));
  EXPECT_EQ(made, 5) << "1 was dropped and is made again";
}

TEST_F(ShapeImageCacheTest, StaysWithinItsByteBound) {
  // Room for three 16 by 16 images at 4 bytes a pixel, 3072 bytes; the limit of 100 images is out
  // of reach with 20 keys.
  ShapeImageCache cache(3 * 16 * 16 * 4, 100);
  for (int k = 0; k < 20; ++k) cache.Get({1, 16, 16, k, 0, {}, 0}, Image(16, 16));
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(cache.Bytes(), 3u * 16 * 16 * 4);
  // One image above the bound is still handed out, then gives way to the next.
  EXPECT_NE(cache.Get({2, 64, 64, 0, 0, {}, 0}, Image(64, 64)), nullptr);
  // The 64 by 64 image takes 16384 bytes, so the three smaller ones are evicted and it stays
  // alone.
  EXPECT_EQ(cache.Count(), 1u);
  cache.Get(Key(0), Image(8, 8));
  EXPECT_LE(cache.Bytes(), 3u * 16 * 16 * 4);
}

// Shapes from the exact-size images look as they do from the stretched, tinted masks that
// hardware renderers use: the same pixels within the rounding of SDL's two blenders.
TEST(ShapeImages, DrawLikeTheStretchedMasks) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*draw)(engine::Graphics&);
  };
  const Case cases[] = {
      {"shadow under a panel",
       [](engine::Graphics& g) {
         g.DrawShadow({20, 30, 150, 90}, 16, 12, Color::Hex(0x14243A, 0.3f), {0, 6});
         g.FillRoundedRect({20, 30, 150, 90}, 16, Color::White());
       }},
      {"shadow thinner than its blur, fractional, clipped",
       [](engine::Graphics& g) {
         // The clip ends at x 120 while the panel reaches 130.7, so the edge cuts through both
         // shadow and fill.
         g.PushClip({0, 0, 120, 200});
         g.DrawShadow({40.4f, 60.6f, 90.3f, 30.2f}, 12, 10, Color::Hex(0x14243A, 0.35f), {0, 4});
         g.FillRoundedRect({40.4f, 60.6f, 90.3f, 30.2f}, 12, Color::Hex(0x4CC060));
         g.PopClip();
       }},
      {"shadow under a translucent shape",
       [](engine::Graphics& g) {
         g.DrawShadow({30, 40, 120, 100}, 20, 8, Color::Black().WithAlpha(0.5f), {3, 5}, false);
         g.FillRoundedRect({30, 40, 120, 100}, 20, Color::Hex(0x3A8FE0, 0.6f));
       }},
      {"stroke and faded corners",
       [](engine::Graphics& g) {
         g.PushAlpha(0.5f);
         g.FillRoundedRect({10, 10, 80, 60}, 14, Color::Hex(0xF0A040));
         g.StrokeRoundedRect({100, 20, 80, 120}, 18, 3, Color::Hex(0x2E8A40));
         g.PopAlpha();
       }},
  };
  for (const Case& c : cases) {
    std::vector<glm::u8vec4> pictures[2];
    for (bool images : {false, true}) {
      // A new context for each pass keeps pixels and cached images of one mode out of the other.
      engine::OffscreenRenderContext context{200, 200};
      engine::Graphics& g = context.GetGraphics();
      g.SetShapeImages(images);
      g.Clear(Color::Hex(0xE4EEF8));
      c.draw(g);
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) pictures[images].push_back(context.PixelAt(x, y));
    }
    int worst = 0;
    // Index 0 holds the masks and index 1 the images, as the bool picks the slot; alpha is left
    // out, and the largest channel difference counts.
    for (size_t i = 0; i < pictures[0].size(); ++i)
      for (int k = 0; k < 3; ++k)
        worst = std::max(worst, std::abs(int(pictures[0][i][k]) - int(pictures[1][i][k])));
    EXPECT_LE(worst, 3) << c.name;
  }
}

}  // namespace
