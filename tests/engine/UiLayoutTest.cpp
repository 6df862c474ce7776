/*
 * Places UI nodes, runs the layout and compares the result with rectangles worked out by hand. The
 * first tests cover anchors, pivots, scale and the canvas scaler, the next ones boxes that arrange
 * their children, and the last ones which node a raycast returns. After a change to a node or
 * component, Layout runs again before rectangles or raycasts are read. Expected positions are
 * written in canvas units with y up, or directly in screen pixels with y down.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/UiTestSupport.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::RectTransform;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
  EXPECT_NEAR(actual.w, expected.w, 0.05f) << what;
  EXPECT_NEAR(actual.h, expected.h, 0.05f) << what;
}

// A rectangle given in canvas units (left, bottom, width, height; y up) as it lands on screen.
Rect OnScreen(float left, float bottom, float w, float h, float canvasHeight, float scale) {
  // The screen's y runs down from the top, so y is the distance from the canvas top to the
  // rectangle's top: height 1920, bottom 100 and h 200 at scale 0.5 give 810.
  return {left * scale, (canvasHeight - bottom - h) * scale, w * scale, h * scale};
}

struct PlacementCase {
  const char* name;
  std::function<void(RectTransform&)> setup;
  // Expected rectangle in canvas units from the canvas size.
  std::function<Rect(float cw, float ch)> expected;
};

TEST(UiLayout, AnchorsAndPivotsHoldOnEveryScreen) {
  const std::vector<PlacementCase> cases = {
      {"top-right corner, pivot at the corner",
       [](RectTransform& r) {
         // The pivot is the rectangle's own top-right corner, 20 left of and 30 below the
         // parent's. The left edge is then cw - 20 - 200 and the bottom ch - 30 - 100.
         r.Place({1, 1}, {200, 100}, {-20, -30}, {1, 1});
       },
       [](float cw, float ch) {
         return Rect{cw - 220, ch - 130, 200, 100};
       }},
      {"stretched with a margin",
       [](RectTransform& r) {
         r.StretchToParent();
         // With stretched anchors sizeDelta is added to the parent's size, so -40 leaves 20 on
         // either side.
         r.sizeDelta = {-40, -60};
       },
       [](float cw, float ch) {
         return Rect{20, 30, cw - 40, ch - 60};
       }},
      {"bottom centre, pivot at the bottom edge",
       [](RectTransform& r) {
         r.Place({0.5f, 0}, {300, 80}, {0, 50}, {0.5f, 0});
       },
       [](float cw, float) {
         return Rect{cw / 2 - 150, 50, 300, 80};
       }},
      {"left third, full height",
       [](RectTransform& r) {
         r.anchorMin = {0, 0};
         r.anchorMax = {1.0f / 3, 1};
         r.sizeDelta = {0, 0};
         r.pivot = {0, 0.5f};
         // With the pivot on the left edge, this shifts the rectangle by 10 and leaves its width
         // at a third.
         r.anchoredPosition = {10, 0};
       },
       [](float cw, float ch) {
         return Rect{10, 0, cw / 3, ch};
       }},
  };
  const std::vector<glm::ivec2> screens = {{1080, 1920}, {540, 960}, {1080, 2340}, {1536, 2048}};
  for (glm::ivec2 screen : screens) {
    for (const auto& c : cases) {
      UiWorld world(screen);
      Node* canvas = world.Canvas();
      Node* node = UiWorld::Element(canvas, "E", {0.5f, 0.5f}, {1, 1});
      c.setup(*node->GetComponent<RectTransform>());
      world.ui.Layout();
      float scale = static_cast<float>(screen.x) / 1080.0f;  // the scaler matches the width
      // cw comes out as 1080 on each of these screens and only ch varies: 1536x2048 has scale
      // 1.4222 and a canvas height of 1440.
      float cw = screen.x / scale, ch = screen.y / scale;
      Rect e = c.expected(cw, ch);
      std::string what =
          std::string(c.name) + " on " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
      ExpectRect(node->GetComponent<RectTransform>()->ScreenRect(),
                 OnScreen(e.x, e.y, e.w, e.h, ch, scale), what);
    }
  }
}

TEST(UiLayout, ChildPivotAndScaleComposeWithTheParent) {
  UiWorld world({540, 960});
  Node* canvas = world.Canvas();
  // The parent's bottom-left corner sits on the screen's centre.
  Node* parent = UiWorld::Element(canvas, "Parent", {0.5f, 0.5f}, {600, 400});
  parent->GetComponent<RectTransform>()->pivot = {0, 0};
  // Centred on the parent's top-right corner, drawn at half size about its own centre.
  Node* child = UiWorld::Element(parent, "Child", {1, 1}, {100, 100});
  child->localScale = {0.5f, 0.5f, 1};
  world.ui.Layout();
  // Canvas 1080x1920 at scale 0.5: the corner is (540 + 600, 960 + 400) in canvas units.
  ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(),
             OnScreen(1140 - 25, 1360 - 25, 50, 50, 1920, 0.5f), "scaled child");
  glm::vec2 local;
  // The parent's corner (1140, 1360) is (570, 680) on screen counted from the bottom. That is the
  // child's pivot, the origin of its local coordinates, so the result is zero.
  ASSERT_TRUE(child->GetComponent<RectTransform>()->ScreenToLocal({570, 960 - 680}, local));
  EXPECT_NEAR(local.x, 0, 0.01f);
  EXPECT_NEAR(local.y, 0, 0.01f);
}

TEST(UiLayout, ScalerBlendsWidthAndHeightLogarithmically) {
  struct Case {
    glm::vec2 screen;
    float match;
    float expected;
  };
  // The scale is 2 to the power of the blended base-2 logarithms of both ratios to 1080x1920. For
  // 540x1920 at 0.5 these are -1 and 0, giving 2^-0.5 = 0.7071, where a plain average would give
  // 0.75.
  const std::vector<Case> cases = {
      {{1080, 1920}, 0, 1},         {{540, 960}, 0, 0.5f},  {{540, 960}, 1, 0.5f},
      {{540, 1920}, 0.5f, 0.7071f}, {{2160, 960}, 0.5f, 1}, {{1080, 2340}, 1, 1.21875f},
  };
  for (const auto& c : cases) {
    engine::CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(UiLayout, VerticalBoxStacksRowsAndFitterGrowsWithThem) {
  UiWorld world;
  Node* canvas = world.Canvas();
  Node* content = UiWorld::Element(canvas, "Content", {0.5f, 1}, {800, 0});
  // With anchor and pivot at the top, the content grows downwards and its upper edge stays put.
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  auto* box = content->AddComponent<engine::VerticalLayoutGroup>();
  // Left, right, top, bottom: the rows start at x 10 and y 30 and are 30 narrower than the
  // content.
  box->padding = {10, 20, 30, 40};
  box->spacing = 5;
  box->childForceExpandHeight = false;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) {
    Node* row = UiWorld::Element(content, "Row" + std::to_string(i), {0, 0}, {1, 1});
    row->AddComponent<engine::LayoutElement>()->preferredHeight = 100;
  }
  world.ui.Layout();
  auto* rect = content->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rect->Size().y, 30 + 40 + 3 * 100 + 2 * 5);
  for (int i = 0; i < 3; ++i) {
    Rect row = content->Child(i)->GetComponent<RectTransform>()->ScreenRect();
    // The content is 800 wide and starts at (1080 - 800) / 2 = 140; a row begins 105 below the one
    // before, its height of 100 plus the spacing of 5.
    ExpectRect(row, {140 + 10, 30.0f + i * 105, 800 - 30, 100}, "row " + std::to_string(i));
  }
  // A row taken out of the layout leaves no gap.
  content->Child(1)->SetActive(false);
  world.ui.Layout();
  EXPECT_FLOAT_EQ(rect->Size().y, 30 + 40 + 2 * 100 + 5);
  ExpectRect(content->Child(2)->GetComponent<RectTransform>()->ScreenRect(),
             {150, 30 + 105, 770, 100}, "row 2 moved up");
}

TEST(UiLayout, HorizontalBoxSharesSpaceByFlexibleSize) {
  UiWorld world;
  Node* canvas = world.Canvas();
  Node* bar = UiWorld::Element(canvas, "Bar", {0.5f, 0.5f}, {1000, 100});
  auto* box = bar->AddComponent<engine::HorizontalLayoutGroup>();
  box->spacing = 20;
  box->childForceExpandWidth = false;
  Node* icon = UiWorld::Element(bar, "Icon", {0, 0}, {1, 1});
  icon->AddComponent<engine::LayoutElement>()->preferredWidth = 100;
  Node* label = UiWorld::Element(bar, "Label", {0, 0}, {1, 1});
  label->AddComponent<engine::LayoutElement>()->flexibleWidth = 1;
  Node* badge = UiWorld::Element(bar, "Badge", {0, 0}, {1, 1});
  badge->AddComponent<engine::LayoutElement>()->preferredWidth = 80;
  world.ui.Layout();
  // 1000 - 100 - 80 - 2 * 20 = 780 for the flexible label.
  EXPECT_FLOAT_EQ(icon->GetComponent<RectTransform>()->Size().x, 100);
  EXPECT_FLOAT_EQ(label->GetComponent<RectTransform>()->Size().x, 780);
  // The bar starts at 40, and the badge ends at its right edge.
  EXPECT_FLOAT_EQ(badge->GetComponent<RectTransform>()->ScreenRect().x, 40 + 1000 - 80);
  EXPECT_FLOAT_EQ(badge->GetComponent<RectTransform>()->Size().y, 100);
}

class UiHitOrder : public ::testing::Test {
 protected:
  UiWorld world;
  // Initialised from world, so it must stay declared after it.
  Node* canvas = world.Canvas();
  glm::vec2 centre{540, 960};
};

TEST_F(UiHitOrder, LastChildIsOnTopAndSiblingIndexChangesIt) {
  Node* a = UiWorld::Panel(canvas, "A", {0.5f, 0.5f}, {400, 400});
  Node* b = UiWorld::Panel(canvas, "B", {0.5f, 0.5f}, {400, 400});
  Node* inner = UiWorld::Panel(a, "Inner", {0.5f, 0.5f}, {100, 100});
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), b);
  a->SetAsLastSibling();
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), inner);  // a child draws over its parent
  // 150 to the right is outside Inner, which reaches 50, and still inside A, which reaches 200.
  EXPECT_EQ(world.ui.Raycast(centre + glm::vec2(150, 0)), a);
  a->SetSiblingIndex(0);
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), b);
}

TEST_F(UiHitOrder, HigherSortingOrderWinsOverHierarchy) {
  Node* top = world.Canvas("Top", 5);
  Node* overTop = UiWorld::Panel(top, "OverTop", {0.5f, 0.5f}, {400, 400});
  UiWorld::Panel(canvas, "Later", {0.5f, 0.5f}, {400, 400});
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), overTop);
  // Now sorted below the fixture's canvas, so the panel there wins at the same point.
  top->GetComponent<engine::Canvas>()->sortingOrder = -1;
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre)->Name(), "Later");
}

TEST_F(UiHitOrder, GroupsTargetsMasksAndInactiveNodesDecideWhatTakesThePointer) {
  Node* below = UiWorld::Panel(canvas, "Below", {0.5f, 0.5f}, {400, 400});
  Node* overlay = UiWorld::Panel(canvas, "Overlay", {0, 0}, {0, 0});
  overlay->GetComponent<RectTransform>()->StretchToParent();
  auto* group = overlay->AddComponent<engine::CanvasGroup>();
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), overlay) << "a blocking overlay stops the pointer";

  group->interactable = false;
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), overlay) << "not interactable still blocks";

  group->blocksRaycasts = false;
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), below) << "a group that lets raycasts through";

  // Restores the group so that the next check depends on the image alone.
  group->blocksRaycasts = true;
  overlay->GetComponent<engine::Image>()->raycastTarget = false;
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), below) << "an image that is no raycast target";

  overlay->SetActive(false);
  // Masked is a plain element without a panel, so Wide is what gets hit in it. Wide reaches 500 to
  // either side but the mask cuts it at 100.
  Node* masked = UiWorld::Element(canvas, "Masked", {0.5f, 0.5f}, {200, 200});
  masked->AddComponent<engine::Mask>();
  Node* wide = UiWorld::Panel(masked, "Wide", {0.5f, 0.5f}, {1000, 50});
  world.ui.Layout();
  EXPECT_EQ(world.ui.Raycast(centre), wide);
  EXPECT_EQ(world.ui.Raycast(centre + glm::vec2(150, 0)), below) << "clipped by the mask";
  // Inside Wide's own rectangle, but outside both the mask and Below, which reaches 200.
  EXPECT_EQ(world.ui.Raycast(centre + glm::vec2(400, 0)), nullptr);
}

}  // namespace
