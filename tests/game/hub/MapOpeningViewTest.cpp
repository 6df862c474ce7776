// The shipped "Map" as a new game first sees it: the first lots must be where a thumb reaches
// them, on every screen shape and under a notch, never behind the heads-up display.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/windows/WindowsComponents.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/hub/HubFixture.h"
#include "support/TestWorld.h"

namespace {

struct Screen {
  glm::ivec2 size;
  engine::Application::SafeInsets insets;
};

void PrintTo(const Screen& s, std::ostream* out) {
  *out << s.size.x << "x" << s.size.y << " (notch " << s.insets.top << ")";
}

class MapOpeningView : public ::testing::TestWithParam<Screen> {
 protected:
  MapOpeningView() {
    FENK::Databases::Reset();
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    engine::Application::SetSimulatedSafeInsets(GetParam().insets);
    world.engine.AddSystem(&ui);
    ui.SetScreenSize(GetParam().size);
    EXPECT_TRUE(world.engine.Scenes().LoadScene("Map"));
    world.Step(2);
  }
  ~MapOpeningView() override {
    world.engine.RemoveSystem(&ui);
    engine::Application::SetSimulatedSafeInsets({});
    FENK::Databases::Reset();
  }
  engine::Rect RectOf(const std::string& path) {
    engine::Node* node = world.engine.ActiveScene().Root()->Find(path);
    auto* rect =
        node && node->IsActiveInHierarchy() ? node->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->ScreenRect() : engine::Rect{};
  }
  // Whole on screen, under the currency row, beside the right column, over the bottom buttons.
  void ExpectTappable(const std::string& id, const std::string& building) {
    const engine::Rect b =
        RectOf("OilField/" + building + "/PurchaseButton/PurchaseButton/Anchor/Core/Button");
    const glm::vec2 screen = GetParam().size;
    const std::string where = id + " on " + std::to_string(GetParam().size.x) + "x" +
                              std::to_string(GetParam().size.y) + " with a top inset of " +
                              std::to_string(GetParam().insets.top);
    ASSERT_FALSE(b.Empty()) << "no build button for " << where;
    EXPECT_GE(b.x, 0) << where;
    EXPECT_LE(b.x + b.w, screen.x) << where;
    const engine::Rect bar = RectOf("Interface/TopPanel/Safe/Bar/Row/Soft");
    EXPECT_GE(b.y, bar.y + bar.h) << where << ": under the currency row";
    for (const char* side : {"Interface/TopPanel/Safe/Side/Shop/Slide/Button",
                             "Interface/TopPanel/Safe/Side/DoubleIncome/Slide/Button",
                             "Interface/TopPanel/Safe/Side/Settings/Slide/Button"})
      EXPECT_TRUE(b.Intersect(RectOf(side)).Empty()) << where << ": under " << side;
    const engine::Rect trucks = RectOf("Interface/BottomPanel/Safe/Bar/Transport/Slide/Button");
    EXPECT_LE(b.y + b.h, trucks.y) << where << ": over the bottom buttons";
  }

  TestWorld world;
  engine::UiSystem ui;
};

TEST_P(MapOpeningView, TheFirstTwoBuildButtonsAreInTheOpen) {
  world.StepSeconds(0.3);  // before any tutorial moves the camera
  ExpectTappable("oil_well", "OilWell");
  // The well opens the pump jack; its button comes up in the same view.
  ASSERT_TRUE(Game::IncomeObjects->Upgrade("oil_well"));
  world.Step(3);
  ExpectTappable("pump_jack", "PumpJack");
}

INSTANTIATE_TEST_SUITE_P(Screens, MapOpeningView,
                         ::testing::Values(Screen{{540, 960}, {}}, Screen{{720, 960}, {}},
                                           Screen{{540, 1170}, {}},
                                           Screen{{540, 960}, {.top = 88, .bottom = 68}}));

}  // namespace
