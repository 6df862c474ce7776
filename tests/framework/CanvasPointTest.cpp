#include <gtest/gtest.h>

#include "framework/core/helpers/VARNUtilities.h"
#include "tests/engine/UiTestSupport.h"

namespace {

TEST(VARNUtilitiesCanvasPoint, AnElementPlacedAtTheCanvasPointSitsOverTheScreenPoint) {
  // A phone-sized screen under the 1080x1920 reference: the canvas is scaled by a half.
  UiWorld world({540, 960});
  engine::Node* canvas = world.Canvas();
  engine::Node* panel = UiWorld::Element(canvas, "Panel", {0.5f, 0.5f}, {800, 600}, {120, -200});
  engine::Node* marker = UiWorld::Element(panel, "Marker", {0.5f, 0.5f}, {40, 40});
  world.ui.Layout();
  for (glm::vec2 screen : {glm::vec2(100, 200), glm::vec2(400, 880), glm::vec2(330, 380)}) {
    glm::vec2 point = VARN::VARNUtilities::GetCanvasPoint(marker, screen);
    marker->GetComponent<engine::RectTransform>()->anchoredPosition = point;
    world.ui.Layout();
    engine::Rect shown = marker->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(shown.x + shown.w / 2, screen.x, 0.5f);
    EXPECT_NEAR(shown.y + shown.h / 2, screen.y, 0.5f);
  }
  EXPECT_EQ(VARN::VARNUtilities::GetCanvasPoint(nullptr, {1, 2}), glm::vec2(0));
  EXPECT_EQ(VARN::VARNUtilities::GetCanvasPoint(canvas, {1, 2}), glm::vec2(0))
      << "a canvas has no parent rectangle";
}

}  // namespace
