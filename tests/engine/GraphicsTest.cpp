#include <gtest/gtest.h>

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

const Color BACK = Color::Hex(0x102030);
const Color PAINT = Color::Hex(0xF0A040);

class GraphicsTest : public ::testing::Test {
 protected:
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
  EXPECT_TRUE(Near(At(22, 22), BACK)) << "outside the round corner";
  EXPECT_TRUE(Near(At(177, 117), BACK)) << "outside the bottom right corner";
  EXPECT_TRUE(Near(At(10, 10), BACK));
}

TEST_F(GraphicsTest, ClipsIntersectAndPopBack) {
  g.PushClip({0, 0, 100, 200});
  g.PushClip({50, 0, 150, 200});  // only 50..100 remains
  g.FillRect({0, 0, 200, 200}, PAINT);
  EXPECT_EQ(g.CurrentClip(), (Rect{50, 0, 50, 200}));
  g.PopClip();
  g.PopClip();
  EXPECT_TRUE(Near(At(75, 10), PAINT));
  EXPECT_TRUE(Near(At(25, 10), BACK));
  EXPECT_TRUE(Near(At(150, 10), BACK));
  g.PushClip({300, 300, 10, 10});  // wholly outside: draws nothing at all
  g.FillRect({0, 0, 200, 200}, PAINT);
  g.PopClip();
  EXPECT_TRUE(Near(At(150, 10), BACK));
}

TEST_F(GraphicsTest, AlphaStackMultiplies) {
  g.PushAlpha(0.5f);
  g.PushAlpha(0.5f);
  EXPECT_FLOAT_EQ(g.CurrentAlpha(), 0.25f);
  g.FillRect({0, 0, 100, 100}, Color::White());
  g.PopAlpha();
  g.PopAlpha();
  EXPECT_TRUE(Near(At(50, 50), Color::Lerp(BACK, Color::White(), 0.25f)));
}

TEST_F(GraphicsTest, ShadowFallsOutsideTheShapeAndFadesAway) {
  Rect shape{60, 60, 80, 80};
  g.DrawShadow(shape, 10, 12, Color::Black().WithAlpha(0.8f), {0, 8});
  glm::u8vec4 near = At(100, 148), far = At(100, 175);
  EXPECT_LT(near.r, Color::Byte(BACK.r) - 2) << "darker just below the shape";
  EXPECT_GT(far.b, near.b) << "fades with distance";
  EXPECT_TRUE(Near(At(100, 199), BACK, 2)) << "gone well outside its softness";
}

TEST_F(GraphicsTest, RenderTextureHoldsWhatWasDrawnIntoIt) {
  auto target = engine::RenderTexture::Create(50, 50, "test");
  ASSERT_TRUE(target);
  g.PushTarget(target.get());
  EXPECT_EQ(g.TargetSize(), glm::ivec2(50, 50));
  g.Clear(PAINT);
  g.PopTarget();
  EXPECT_TRUE(Near(At(10, 10), BACK)) << "the window was not drawn into";
  g.DrawTexture(target.get(), nullptr, {100, 100, 50, 50});
  EXPECT_TRUE(Near(At(120, 120), PAINT));
}

TEST_F(GraphicsTest, MissingAssetsAreNamedOnceAndDrawNothing) {
  LogCapture log;
  EXPECT_EQ(engine::Texture::Load("Sprites/MissingImageInGraphicsTest"), nullptr);
  EXPECT_EQ(engine::Texture::Load("Sprites/MissingImageInGraphicsTest"), nullptr);
  EXPECT_EQ(engine::Sprite::Load("Sprites/MissingSpriteInGraphicsTest"), nullptr);
  EXPECT_EQ(engine::Font::Get("Fonts/MissingInGraphicsTest", 20), nullptr);
  EXPECT_EQ(engine::Font::Get("Fonts/MissingInGraphicsTest", 30), nullptr);
  EXPECT_EQ(log.Count("Sprites/MissingImageInGraphicsTest"), 1);
  EXPECT_EQ(log.Count("Sprites/MissingSpriteInGraphicsTest"), 1);
  EXPECT_EQ(log.Count("Fonts/MissingInGraphicsTest"), 1);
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
  EXPECT_EQ(engine::Sprite::LoadAtHeight("Sprites/Icons/Coin", 24), small) << "cached";
}

TEST(Font, PositionsFollowCodePointsAndEndAtTheMeasuredWidth) {
  auto font = engine::Font::Get(engine::Font::DEFAULT, 24);
  ASSERT_TRUE(font) << "the font ships in assets/Fonts";
  std::string text = "12,3M \xE2\x82\xAC";  // ends with the euro sign, three bytes in UTF-8
  auto positions = font->CharacterPositions(text);
  ASSERT_EQ(positions.size(), 8u) << "seven code points plus the end";
  EXPECT_EQ(positions.front(), 0);
  for (size_t i = 1; i < positions.size(); ++i) EXPECT_GT(positions[i], positions[i - 1]);
  EXPECT_FLOAT_EQ(positions.back(), font->Measure(text).x);
  EXPECT_GT(font->LineHeight(), 24 * 0.9f);
  EXPECT_GT(engine::Font::Get(engine::Font::DEFAULT, 48)->Measure(text).x,
            font->Measure(text).x * 1.8f);
}

}  // namespace
