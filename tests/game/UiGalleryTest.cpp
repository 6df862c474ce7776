/*
 * Plays the widget gallery on an offscreen 540x960 screen, once with scripted taps and drags and
 * once to sample its colours. The fixture builds the gallery and looks up its controller and list;
 * Play then feeds a script into the input frame by frame while the world runs. Each test first
 * plays a second without input, so that the pop-in has finished.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputScript.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/ScrollRect.h"
#include "game/devscenes/Gallery.h"
#include "game/devscenes/GalleryController.h"
#include "tests/engine/UiTestSupport.h"

namespace {

using engine::Node;

// The tolerance is in 8-bit colour levels per channel; alpha is not compared.
bool Near(glm::u8vec4 pixel, engine::Color color, int tolerance = 6) {
  auto close = [&](int a, float b) { return std::abs(a - engine::Color::Byte(b)) <= tolerance; };
  return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

class Gallery : public ::testing::Test {
 protected:
  // Script times are read against the engine's running clock, not from the start of this call:
  // after an earlier Play of 1.0 s, an event at 1.2 comes 0.2 s into the next one.
  void Play(const std::string& script, double seconds) {
    std::string error;
    auto parsed = engine::InputScript::Parse(script, "gallery.jsonl", &error);
    ASSERT_TRUE(parsed) << error;
    engine::InputScript::Sink sink;
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      // Input is opened for the frame first, then the script fills it, then the world reads it.
      engine::Input::BeginFrame();
      parsed->Step(world.engine.Time().unscaledTime, sink);
      world.Frame();
    }
  }
  engine::OffscreenRenderContext context{540, 960};
  UiWorld world{{540, 960}};
  // Must stay above the two lookups below: members are initialised in the order of declaration,
  // and the lookups need the built gallery.
  Node* canvas = FENK::BuildGallery(world.engine.ActiveScene());
  FENK::GalleryController* controller = world.engine.FindComponent<FENK::GalleryController>();
  engine::ScrollRect* list = world.engine.FindComponent<engine::ScrollRect>();
};

TEST_F(Gallery, ScriptClicksTheUpgradeButtonAndDragsTheList) {
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(list, nullptr);
  Play("", 1.0);
  EXPECT_EQ(controller->popInsShown, 1) << "the pop-in's end event on start";
  // Window pixels at 540x960: the canvas is 1080x1920 units at half scale.
  Play(R"({"at": 1.2, "do": "tap", "pos": [150, 210]}
{"at": 1.3, "do": "tap", "pos": [390, 210]}
{"at": 1.5, "do": "drag", "from": [270, 820], "to": [270, 670], "duration": 0.3}
)",
       1.0);
  EXPECT_EQ(controller->level, 2) << "the upgrade button counted, the locked one did not";
  EXPECT_EQ(controller->levelLabel->text, "Level 2");
  EXPECT_EQ(controller->popInsShown, 2) << "the click replayed the pop-in to its end";
  float moved = list->content->anchoredPosition.y;
  EXPECT_GT(moved, 290) << "150 window pixels are 300 canvas units";
  EXPECT_LT(moved, 2000);
  // Long enough for the inertia to run out, so the velocity can be compared with exactly 0.
  Play("", 6.0);
  EXPECT_GE(list->content->anchoredPosition.y, moved) << "inertia carried the list on";
  EXPECT_EQ(list->Velocity().y, 0);
}

TEST_F(Gallery, DrawsTheGameLook) {
  Play("", 1.0);
  context.DrawFrame(engine::Color::Black());
  EXPECT_TRUE(Near(context.PixelAt(60, 40), engine::Palette::PANEL_HEADER)) << "header";
  EXPECT_TRUE(Near(context.PixelAt(40, 300), engine::Palette::PANEL)) << "card";
  EXPECT_TRUE(Near(context.PixelAt(80, 240), engine::Palette::BUTTON)) << "active button";
  EXPECT_TRUE(Near(context.PixelAt(440, 240), engine::Palette::BUTTON_INACTIVE))
      << "inactive button";
  // A picture is saved only when the variable names a directory; the checks above do not depend on
  // it.
  if (const char* dir = std::getenv("FUELHUB_SCREENSHOT_DIR"))
    context.SaveScreenshot((std::filesystem::path(dir) / "gallery.png").string());
}

}  // namespace
