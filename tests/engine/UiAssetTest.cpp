/*
 * Renders and measures UI elements offscreen: missing art has to be logged by name and leave the
 * picture black, and text has to report where its characters stand. Both tests put an element on a
 * canvas in a UiWorld; the first runs frames and reads a pixel back, the second only runs the
 * layout and reads the character list.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderContext.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestSupport.h"

namespace {

using engine::Node;

// A missing sprite, texture or font: the element draws nothing, the error names the asset and
// the frame goes on.
TEST(UiAssets, MissingArtIsNamedAndDrawsNothing) {
  struct Case {
    const char* asset;
    std::function<void(Node*)> make;
  };
  const std::vector<Case> cases = {
      {"Sprites/UI/NoSuchPanel",
       [](Node* n) { n->AddComponent<engine::Image>()->sprite = "Sprites/UI/NoSuchPanel"; }},
      {"Textures/NoSuchPhoto",
       [](Node* n) { n->AddComponent<engine::RawImage>()->texture = "Textures/NoSuchPhoto"; }},
      {"Fonts/NoSuchFont",
       [](Node* n) {
         auto* t = n->AddComponent<engine::Text>();
         t->font = "Fonts/NoSuchFont";
         t->text = "Hello";
         t->fontSize = 200;
       }},
  };
  for (const auto& c : cases) {
    engine::OffscreenRenderContext context(108, 192);
    UiWorld world({108, 192});
    Node* canvas = world.Canvas();
    // At a width of 108 the canvas scale is 0.1, so 800 units cover 80 pixels around the centre,
    // the pixel read below.
    Node* node = UiWorld::Element(canvas, "Broken", {0.5f, 0.5f}, {800, 800});
    c.make(node);
    for (int i = 0; i < 3; ++i) {
      world.Frame();
      context.DrawFrame(engine::Color::Black());
    }
    EXPECT_TRUE(world.Logged(c.asset)) << c.asset;
    glm::u8vec4 centre = context.PixelAt(54, 96);
    EXPECT_EQ(centre, glm::u8vec4(0, 0, 0, 255)) << c.asset << " drew something";
  }
}

TEST(UiText, CharacterPositionsFollowWrappingAndLineBreaks) {
  engine::OffscreenRenderContext context(1080, 1920);
  UiWorld world;
  Node* canvas = world.Canvas();
  Node* node = UiWorld::Element(canvas, "Text", {0.5f, 0.5f}, {400, 300});
  auto* text = node->AddComponent<engine::Text>();
  text->fontSize = 40;
  text->text = "Fill up the big red truck\nnow";
  world.ui.Layout();
  const auto& chars = text->Characters();
  // One entry more than the text has characters: the position after the last one, where a caret
  // would stand.
  ASSERT_EQ(chars.size(), std::string("Fill up the big red truck\nnow").size() + 1);
  EXPECT_NEAR(chars[0].cursor.x, -200, 0.01f) << "left edge of the rectangle";
  EXPECT_NEAR(chars[0].cursor.y, 150, 0.01f) << "top of the first line";
  int lines = text->LineCount();
  EXPECT_GE(lines, 3) << "wrapped inside 400 units, then the break";
  // The first line has 25 characters and the break is at index 25, so 26 is the "n" of "now".
  int nowLine = chars[26].line;
  EXPECT_EQ(nowLine, lines - 1);
  EXPECT_NEAR(chars[26].cursor.x, -200, 0.01f) << "a line break starts the next line at the left";
  EXPECT_NEAR(chars[26].cursor.y, 150 - nowLine * text->LineHeight(), 0.01f);
  for (size_t i = 1; i < 25; ++i) {
    // Wrapping jumps back to the left, so x is compared only within a line.
    if (chars[i].line == chars[i - 1].line) {
      EXPECT_GE(chars[i].cursor.x, chars[i - 1].cursor.x);
    }
  }
  EXPECT_GT(text->PreferredSize(0, 0), 400) << "unwrapped, the first line is wider";

  text->alignment = engine::TextAnchor::MiddleRight;
  text->text = "12,3M";
  world.ui.Layout();
  const auto& right = text->Characters();
  // The last entry is the end of the text, so it shows where the right edge fell.
  EXPECT_NEAR(right.back().cursor.x, 200, 0.5f) << "right aligned: the end at the right edge";
}

}  // namespace
