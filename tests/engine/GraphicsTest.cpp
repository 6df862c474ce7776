/*
 * Draws into offscreen contexts and judges the result mostly by the pixels read back. The fixture
 * gives each test a fresh 200 by 200 context cleared to one ground colour, so a sample shows
 * whether a shape, clip, alpha or render target reached that spot. Further tests load art and
 * fonts, including missing ones. The last test runs the same drawing with shape images on and off
 * and demands equal bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::Graphics;
using engine::Rect;

// Ground and paint differ by 224 in red and 128 in green, so one sample tells painted from
// untouched.
const Color BACK = Color::Hex(0x102030);
const Color PAINT = Color::Hex(0xF0A040);

class GraphicsTest : public ::testing::Test {
 protected:
  // Must stay declared before g, because members are initialised in order and g refers to the
  // Graphics inside it.
  engine::OffscreenRenderContext context{200, 200};
  Graphics& g = context.GetGraphics();
  void SetUp() override { g.Clear(BACK); }
  glm::u8vec4 At(int x, int y) { return context.PixelAt(x, y); }
};

TEST_F(GraphicsTest, RoundedRectLeavesItsCornersOpenAndFillsItsEdges) {
  g.FillRoundedRect({20, 20, 160, 100}, 30, PAINT);
  EXPECT_TRUE(Near(At(100, 70), PAINT)) << "middle";
  EXPECT_TRUE(Near(At(21, 70), PAINT)) << "left edge between the corners";
  EXPECT_TRUE(Near(At(100, 21), PAINT)) << "top edge between the corners";
  // The corner arc has its centre at (50, 50) and radius 30. This sample is 28 away on both axes,
  // about 39.6 in all, so it lies outside the arc though inside the rectangle.
  EXPECT_TRUE(Near(At(22, 22), BACK)) << "outside the round corner";
  EXPECT_TRUE(Near(At(177, 117), BACK)) << "outside the bottom right corner";
  EXPECT_TRUE(Near(At(10, 10), BACK));
}

TEST_F(GraphicsTest, ClipsIntersectAndPopBack) {
  g.PushClip({0, 0, 100, 200});
  g.PushClip({50, 0, 150, 200});  // only 50..100 remains
  g.FillRect({0, 0, 200, 200}, PAINT);
  // The second clip covers x 50 to 200 and the first x 0 to 100. What they share starts at 50 and
  // is 50 wide.
  EXPECT_EQ(g.CurrentClip(), (Rect{50, 0, 50, 200}));
  g.PopClip();
  g.PopClip();
  EXPECT_TRUE(Near(At(75, 10), PAINT));
  EXPECT_TRUE(Near(At(25, 10), BACK));
  EXPECT_TRUE(Near(At(150, 10), BACK));
  // An empty intersection must stay distinct from having no clip, or this fill would cover the
  // whole target.
  g.PushClip({300, 300, 10, 10});  // wholly outside: draws nothing at all
  g.FillRect({0, 0, 200, 200}, PAINT);
  g.PopClip();
  EXPECT_TRUE(Near(At(150, 10), BACK));
}

TEST_F(GraphicsTest, AlphaStackMultiplies) {
  g.PushAlpha(0.5f);
  g.PushAlpha(0.5f);
  EXPECT_FLOAT_EQ(g.CurrentAlpha(), 0.25f);
  // White at full alpha, so the blend shows the stack alone: 0.5 times 0.5 leaves a quarter of
  // white over the ground.
  g.FillRect({0, 0, 100, 100}, Color::White());
  g.PopAlpha();
  g.PopAlpha();
  EXPECT_TRUE(Near(At(50, 50), Color::Lerp(BACK, Color::White(), 0.25f)));
}

TEST_F(GraphicsTest, ShadowFallsOutsideTheShapeAndFadesAway) {
  Rect shape{60, 60, 80, 80};
  g.DrawShadow(shape, 10, 12, Color::Black().WithAlpha(0.8f), {0, 8});
  // The shape ends at y 140, so the three samples lie 8, 35 and 59 pixels below it. The ground's
  // red is 16, which means the nearest must read below 14 to count as darkened.
  glm::u8vec4 near = At(100, 148), far = At(100, 175);
  EXPECT_LT(near.r, Color::Byte(BACK.r) - 2) << "darker just below the shape";
  EXPECT_GT(far.b, near.b) << "fades with distance";
  EXPECT_TRUE(Near(At(100, 199), BACK, 2)) << "gone well outside its softness";
}

TEST_F(GraphicsTest, RenderTextureHoldsWhatWasDrawnIntoIt) {
  auto target = engine::RenderTexture::Create(50, 50, "test");
  ASSERT_TRUE(target);
  // Until PopTarget, the size query and Clear act on the texture. The check after the pop proves
  // that the context kept its ground.
  g.PushTarget(target.get());
  EXPECT_EQ(g.TargetSize(), glm::ivec2(50, 50));
  g.Clear(PAINT);
  g.PopTarget();
  EXPECT_TRUE(Near(At(10, 10), BACK)) << "the window was not drawn into";
  g.DrawTexture(target.get(), nullptr, {100, 100, 50, 50});
  EXPECT_TRUE(Near(At(120, 120), PAINT));
}

TEST_F(GraphicsTest, MissingAssetsAreNamedOnceAndDrawNothing) {
  // Has to exist before the first load, since a missing asset is reported on the first request and
  // not repeated. The font is asked for at two sizes and still counts once, so the report goes by
  // path and not by size.
  LogCapture log;
  EXPECT_EQ(engine::Texture::Load("Sprites/MissingImageInGraphicsTest"), nullptr);
  EXPECT_EQ(engine::Texture::Load("Sprites/MissingImageInGraphicsTest"), nullptr);
  EXPECT_EQ(engine::Sprite::Load("Sprites/MissingSpriteInGraphicsTest"), nullptr);
  EXPECT_EQ(engine::Font::Get("Fonts/MissingInGraphicsTest", 20), nullptr);
  EXPECT_EQ(engine::Font::Get("Fonts/MissingInGraphicsTest", 30), nullptr);
  EXPECT_EQ(log.Count("Sprites/MissingImageInGraphicsTest"), 1);
  EXPECT_EQ(log.Count("Sprites/MissingSpriteInGraphicsTest"), 1);
  EXPECT_EQ(log.Count("Fonts/MissingInGraphicsTest"), 1);
  // A failed load gives null, and callers may pass that straight on: the draw calls accept it and
  // leave the ground as it was.
  g.DrawSprite(nullptr, {0, 0, 100, 100});
  g.DrawText(nullptr, "hello", {0, 0}, PAINT);
  g.DrawTexture(nullptr, nullptr, {0, 0, 100, 100});
  EXPECT_TRUE(Near(At(50, 50), BACK));
}

TEST_F(GraphicsTest, EveryBuiltInArtPieceLoadsAndHasPixels) {
  for (const auto& path : engine::ArtLibrary::Paths()) {
    auto sprite = engine::Sprite::Load(path);
    ASSERT_TRUE(sprite) << path;
    EXPECT_GT(sprite->rect.w, 0) << path;
    const uint32_t* px = sprite->texture->CpuPixels();
    ASSERT_NE(px, nullptr) << path;
    glm::ivec2 size = sprite->texture->Size();
    // Samples the middle pixel of the whole texture; its alpha is the top byte. For a size of 10
    // by 6 the index is 3 * 10 + 5 = 35.
    EXPECT_NE(px[(size.y / 2) * size.x + size.x / 2] >> 24, 0u)
        << path << " is empty in the middle";
    // A 9-slice's borders must leave a middle to stretch.
    EXPECT_LT(sprite->border.left + sprite->border.right, sprite->rect.w) << path;
    EXPECT_LT(sprite->border.top + sprite->border.bottom, sprite->rect.h) << path;
  }
}

TEST_F(GraphicsTest, ArtIsRasterisedAtTheHeightItIsDrawn) {
  auto icon = engine::Sprite::Load("Sprites/Icons/Coin");
  auto small = engine::Sprite::LoadAtHeight("Sprites/Icons/Coin", 24);
  ASSERT_TRUE(icon && small);
  EXPECT_EQ(small->rect.h, 24);
  // Equality here means the same sprite object, so a repeated request at one height must not
  // rasterise again.
  EXPECT_EQ(engine::Sprite::LoadAtHeight("Sprites/Icons/Coin", 24), small) << "cached";
}

TEST(Font, PositionsFollowCodePointsAndEndAtTheMeasuredWidth) {
  auto font = engine::Font::Get(engine::Font::DEFAULT, 24);
  ASSERT_TRUE(font) << "the font ships in assets/Fonts";
  std::string text = "12,3M \xE2\x82\xAC";  // ends with the euro sign, three bytes in UTF-8
  auto positions = font->CharacterPositions(text);
  // The string is nine bytes long, so positions counted by byte would give ten entries instead of
  // eight.
  ASSERT_EQ(positions.size(), 8u) << "seven code points plus the end";
  EXPECT_EQ(positions.front(), 0);
  // Strictly rising positions mean that each code point has a width of its own, the space
  // included.
  for (size_t i = 1; i < positions.size(); ++i) EXPECT_GT(positions[i], positions[i - 1]);
  EXPECT_FLOAT_EQ(positions.back(), font->Measure(text).x);
  EXPECT_GT(font->LineHeight(), 24 * 0.9f);
  // Twice the size should give nearly twice the width; 1.8 leaves room for widths that do not
  // scale exactly.
  EXPECT_GT(engine::Font::Get(engine::Font::DEFAULT, 48)->Measure(text).x,
            font->Measure(text).x * 1.8f);
}

}  // namespace

namespace {

// Every alpha, every colour level and a spread of targets: what blending in memory must
// reproduce exactly.
std::shared_ptr<engine::Texture> Ramp(glm::ivec2 size, bool translucent) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * size.y * 4);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
      // Divides by the size less one so that the last column reaches 255. Both sides must
      // therefore be larger than 1.
      p[0] = static_cast<uint8_t>(x * 255 / (size.x - 1));
      p[1] = static_cast<uint8_t>(255 - y * 255 / (size.y - 1));
      p[2] = static_cast<uint8_t>((x * 7 + y * 3) & 255);
      // Alpha follows the running pixel number and wraps at 256. In a ramp 160 wide, pixel (95, 1)
      // is number 255 and gets alpha 255, and its right neighbour starts again at 0.
      p[3] = translucent ? static_cast<uint8_t>((x + y * size.x) & 255) : 255;
    }
  return engine::Texture::FromPixels(size.x, size.y, rgba.data(), "ramp");
}

// Draws `paint` over the ramp, through Graphics' memory paths or (shape images off) SDL's.
std::vector<uint8_t> Painted(bool inMemory, const std::function<void(Graphics&)>& paint) {
  // Each run gets its own context, so the two results share no target and differ only in the
  // switch below.
  engine::OffscreenRenderContext context(200, 200);
  Graphics& g = context.GetGraphics();
  // Set before the ground is drawn, so the ground and the paint go through the same path.
  g.SetShapeImages(inMemory);
  auto under = Ramp({200, 200}, false);
  g.DrawTexture(under.get(), nullptr, {0, 0, 200, 200});
  paint(g);
  std::vector<uint8_t> rgba;
  glm::ivec2 size;
  EXPECT_TRUE(context.ReadPixels(rgba, size));
  return rgba;
}

}  // namespace

TEST(GraphicsInMemory, BlendsAsSdlDoesPixelForPixel) {
  struct Case {
    const char* name;
    std::function<void(Graphics&)> paint;
  };
  // A picture as a canvas keeps one: drawn into, straightened, blended from its copy.
  auto picture = [](Graphics& g, bool opaque, bool translucentPixels = true) {
    auto texture = engine::RenderTexture::Create(160, 160, "picture");
    texture->KeepMemoryCopy();
    g.PushTarget(texture.get());
    g.Clear(Color::Clear());
    auto ramp = Ramp({160, 160}, translucentPixels);
    g.DrawTexture(ramp.get(), nullptr, {0, 0, 160, 160});
    // Lays a translucent fill over pixels that already vary in alpha, so the picture also holds
    // blended values and not just the ramp's.
    if (translucentPixels) g.FillRect({20, 20, 60, 90}, Color::Hex(0x40C080, 0.45f));
    // Blending onto a transparent target leaves colours already multiplied by their alpha.
    // Straightening undoes that, or the later blend would apply the alpha twice.
    EXPECT_TRUE(texture->StraightenAlpha());
    g.PopTarget();
    EXPECT_TRUE(texture->DrawsFromMemory());
    // Sets the flag only; the pixels are chosen by translucentPixels. The last case flags a
    // picture that was drawn from a translucent ramp.
    texture->SetOpaque(opaque);
    return texture;
  };
  const std::vector<Case> cases = {
      {"translucent fills",
       [](Graphics& g) {
         // Alpha climbs from 0.05 to 0.96 while the rectangles overlap, so later fills blend over
         // earlier ones. The fractional sizes make both paths agree on rounding the edges too.
         for (int i = 0; i < 8; ++i)
           g.FillRect({float(i * 20), float(i * 13), 70.4f, 55.7f},
                      Color::Hex(0x3080F0 + i * 0x101010, 0.05f + i * 0.13f));
       }},
      {"picture blended",
       [&](Graphics& g) {
         // The temporary picture lives until the end of this statement, so the raw pointer holds
         // for the draw.
         g.DrawTexture(picture(g, false).get(), nullptr, {20, 30, 160, 160});
       }},
      {"picture faded",
       [&](Graphics& g) {
         g.DrawTexture(picture(g, false).get(), nullptr, {20, 30, 160, 160},
                       Color::White().WithAlpha(0.37f));
       }},
      {"opaque pixels faded (a backdrop fading in)",
       [&](Graphics& g) {
         // Ten columns fall left of the target, so both paths must also skip the same source
         // columns.
         g.DrawTexture(picture(g, false, false).get(), nullptr, {-10, 50, 160, 160},
                       Color::White().WithAlpha(0.61f));
       }},
      {"picture tinted and clipped",
       [&](Graphics& g) {
         g.PushClip({35, 0, 100, 120});
         Rect part{10, 5, 120, 140};
         // The clip leaves x 35 to 135 and y 40 to 120 of the destination. The first visible
         // column is 5 in, so it must come from source column 15, not from the part's first
         // column, 10.
         g.DrawTexture(picture(g, false).get(), &part, {30, 40, 120, 140},
                       Color::Hex(0xC08040, 0.8f));
         g.PopClip();
       }},
      {"text opaque, translucent, clipped and past the edges",
       [](Graphics& g) {
         auto font = engine::Font::Get(engine::Font::BOLD, 30);
         // Leaves only this lambda. The comparison still runs, on two grounds without text, but
         // the test has already failed.
         ASSERT_NE(font, nullptr);
         g.DrawText(font.get(), "1,05K 999aa", {12, 20}, Color::Hex(0xF2F4F8));
         g.DrawText(font.get(), "12,3M", {-9, 60}, Color::Hex(0x203050, 0.55f));
         g.PushClip({40, 100, 90, 18});
         g.DrawText(font.get(), "Level 12", {30, 92}, Color::Hex(0xFFD23F));
         g.PopClip();
         g.DrawText(font.get(), "Zahlung", {150, 180}, Color::Hex(0x80FF80, 0.9f));
         // Same text, size and colour as the first draw, so anything kept from that draw must
         // blend just as exactly at another place.
         g.DrawText(font.get(), "1,05K 999aa", {12, 140}, Color::Hex(0xF2F4F8));  // again
       }},
      {"opaque picture past the edge",
       [&](Graphics& g) {
         g.DrawTexture(picture(g, true).get(), nullptr, {90, 100, 160, 160});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> memory = Painted(true, c.paint), sdl = Painted(false, c.paint);
    // Guards the loop below, which indexes both buffers by the size of the first.
    ASSERT_EQ(memory.size(), sdl.size());
    size_t differ = 0;
    // Adds 1 for each byte that differs, so a mismatch gives one failure with a count instead of
    // one per byte. There is no tolerance: a channel off by 1 fails the case.
    for (size_t i = 0; i < memory.size(); ++i) differ += memory[i] != sdl[i];
    EXPECT_EQ(differ, 0u);
  }
}
