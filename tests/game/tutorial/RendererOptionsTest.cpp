/*
 * Checks how a RendererOptions component passes a sorting order and a tint to the renderers it
 * lists. The fixture puts one renderer on a building, another on its child node, and the options
 * beside the first. Values set before the first world step stand for scene values, while later
 * calls change the renderers at run time. Fades need the world to be stepped, so those tests
 * advance time and then read the renderers' colours.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/BoxRenderer.h"
#include "game/tutorial/ui/RendererOptions.h"
#include "support/TestWorld.h"

namespace {

using FENK::Tutorial::UI::RendererOptions;

// Alpha is not compared. The tolerance leaves room for a fade sampled on whole steps.
void ExpectColor(const engine::Color& c, float r, float g, float b, const char* what) {
  EXPECT_NEAR(c.r, r, 0.02f) << what;
  EXPECT_NEAR(c.g, g, 0.02f) << what;
  EXPECT_NEAR(c.b, b, 0.02f) << what;
}

class RendererOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Node* building = world.engine.ActiveScene().CreateNode("Building");
    roof = building->AddComponent<engine::BoxRenderer>();
    engine::Node* wallsNode = world.engine.ActiveScene().CreateNode("Walls");
    wallsNode->SetParent(building);
    walls = wallsNode->AddComponent<engine::BoxRenderer>();
    options = building->AddComponent<RendererOptions>();
    options->affectedRenderers = {roof, walls};
  }
  TestWorld world;
  engine::BoxRenderer* roof = nullptr;
  engine::BoxRenderer* walls = nullptr;
  RendererOptions* options = nullptr;
};

TEST_F(RendererOptionsTest, SceneValuesReachEveryRendererBeforeTheFirstFrameOnlyWhenAsked) {
  options->autosetSortingOrder = true;
  options->sortingOrder = 40;
  options->color = engine::Color{0.5f, 0.5f, 0.5f, 1};  // not applied: autosetColor is off
  world.Step();
  EXPECT_EQ(roof->sortingOrder, 40);
  EXPECT_EQ(walls->sortingOrder, 40);
  ExpectColor(roof->color, 1, 1, 1, "the renderers keep their own colour");
}

TEST_F(RendererOptionsTest, AFadeRunsOnFixedStepsFromTheCurrentTintAndStopsAtItsEnd) {
  world.Step();
  options->SetColor(engine::Color{1, 0, 0, 1});
  options->AnimateColor(engine::Color{0, 0, 1, 1}, 0.4f);
  EXPECT_TRUE(options->IsAnimating());
  world.StepSeconds(0.2);
  // 0.2 s of a 0.4 s fade from red to blue: red has fallen from 1 to 0.5 and blue has risen from 0
  // to 0.5.
  ExpectColor(walls->color, 0.5f, 0, 0.5f, "halfway");
  // This brings the total to 0.7 s, well past the 0.4 s fade, so a fade that ran on would
  // overshoot blue.
  world.StepSeconds(0.5);
  ExpectColor(roof->color, 0, 0, 1, "at the end");
  ExpectColor(options->OwnColor(), 0, 0, 1, "the remembered tint follows the fade");
  EXPECT_FALSE(options->IsAnimating());

  // A second fade starts where the first one ended, not from the scene's colour.
  options->AnimateColor(engine::Color{1, 1, 1, 1}, 0.4f);
  world.StepSeconds(0.2);
  ExpectColor(roof->color, 0.5f, 0.5f, 1, "second fade halfway");
}

TEST_F(RendererOptionsTest, AFadeOfNoLengthIsAPlainChangeAndGoneRenderersAreSkipped) {
  world.Step();
  // The destroyed renderer stays in affectedRenderers, so the calls below meet an entry that is
  // gone. The walls pointer must not be read from here on.
  engine::Object::Destroy(walls->GetNode());
  world.Step();
  options->AnimateColor(engine::Color{0, 1, 0, 1}, 0);
  ExpectColor(roof->color, 0, 1, 0, "applied at once");
  EXPECT_FALSE(options->IsAnimating());
  options->SetSortingOrder(-3);
  EXPECT_EQ(roof->sortingOrder, -3);
  EXPECT_EQ(options->OwnSortingOrder(), -3);
}

}  // namespace
