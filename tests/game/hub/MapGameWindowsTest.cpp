// The game windows on the shipped "Map": a tap on a built building, the HUD's two list buttons.
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/windows/WindowsComponents.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/player/PlayerController.h"
#include "game/hub/HubFixture.h"
#include "game/hub/camera/CameraController.h"
#include "game/hub/camera/CameraFocusArea.h"
#include "game/windows/ObjectsIncomeWindow.h"
#include "game/windows/TransportWindow.h"
#include "game/windows/UpgradeObjectWindow.h"
#include "support/TestWorld.h"

namespace {

// Each test starts from reset databases, loads the scene with a UI system attached and moves it on
// by stepped time instead of waiting. The tests call OnClick or Press on components found in the
// scene, step past the opening, then look the window up by its node name. Open returns null for a
// window that is missing, destroyed or inactive, so the same lookup proves both opening and
// closing. Escape through the back button service closes what a test has opened.
class MapGameWindowsTest : public ::testing::Test {
 protected:
  // Components are registered and the UI system is sized before the scene loads, so the two frames
  // stepped at the end already run with both in place.
  MapGameWindowsTest() {
    FENK::Databases::Reset();
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    world.engine.AddSystem(&ui);
    ui.SetScreenSize(glm::ivec2(540, 960));
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor. After a failed load the test body still runs.
    EXPECT_TRUE(world.engine.Scenes().LoadScene("Map"));
    world.Step(2);
  }
  ~MapGameWindowsTest() override {
    // ui is declared after world and so is destroyed first. Removing it here keeps the engine from
    // holding a dead system while world is torn down.
    world.engine.RemoveSystem(&ui);
    FENK::Databases::Reset();
  }
  template <class T>
  T* Open(const std::string& name) {
    engine::Node* windows = world.engine.FindNodeWithTag("WindowsManager");
    engine::Node* node = windows != nullptr ? windows->FindInSubtree(name) : nullptr;
    // A closed window may still be found in the tree, so being destroyed or inactive counts as not
    // open.
    if (node == nullptr || node->IsDestroyed() || !node->IsActiveInHierarchy()) return nullptr;
    return node->GetComponent<T>();
  }
  engine::Button* HudButton(const std::string& path) {
    engine::Node* node = world.engine.ActiveScene().Root()->Find("Interface/" + path);
    return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
  }
  FENK::Hub::CameraFocusArea* FocusArea(const std::string& id) {
    std::vector<FENK::Hub::CameraFocusArea*> areas;
    world.engine.ActiveScene().Root()->GetComponentsInChildren(areas, true);
    for (auto* area : areas)
      if (area->IncomeObjectId() == id) return area;
    return nullptr;
  }
  TestWorld world;
  engine::UiSystem ui;
};

TEST_F(MapGameWindowsTest, ATapOnTheBuiltWellOpensItsWindowAndClosingItZoomsBack) {
  ASSERT_NE(Game::IncomeObjects, nullptr);
  ASSERT_TRUE(Game::IncomeObjects->Upgrade("oil_well")) << "a new game can build the well";
  world.StepSeconds(0.5);
  FENK::Hub::CameraFocusArea* area = FocusArea("oil_well");
  ASSERT_NE(area, nullptr) << "the built well has its tap target";
  // Calls the handler directly, so no screen position or hit test takes part.
  area->OnClick();
  world.StepSeconds(1.2);
  auto* window = Open<FENK::UpgradeObjectWindow>(FENK::UpgradeObjectWindow::NAME);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ObjectId(), "oil_well");
  EXPECT_TRUE(MyGame::Hub::CameraController::Instance->IsFocused());
  // One Escape has to do both: close the window and release the camera's focus.
  VARN::Varn::Service()->BackButtonService->Escape();
  world.StepSeconds(1.2);
  EXPECT_EQ(Open<FENK::UpgradeObjectWindow>(FENK::UpgradeObjectWindow::NAME), nullptr);
  EXPECT_FALSE(MyGame::Hub::CameraController::Instance->IsFocused());
}

TEST_F(MapGameWindowsTest, TheHudsListButtonsOpenEveryBuildingAndEveryTruckLine) {
  engine::Button* objects = HudButton("BottomPanel/Safe/Bar/Objects/Slide/Button");
  ASSERT_NE(objects, nullptr);
  objects->Press();
  world.StepSeconds(1.0);
  auto* list = Open<FENK::ObjectsIncomeWindow>(FENK::ObjectsIncomeWindow::NAME);
  ASSERT_NE(list, nullptr);
  // The count is taken against the whole content table. Nothing has been bought in this test, so
  // buildings not yet built need their rows too.
  EXPECT_EQ(list->Rows().size(), FENK::Databases::Infrastructure().IncomeObjects.size());
  VARN::Varn::Service()->BackButtonService->Escape();
  world.StepSeconds(1.0);

  engine::Button* trucks = HudButton("BottomPanel/Safe/Bar/Transport/Slide/Button");
  ASSERT_NE(trucks, nullptr);
  trucks->Press();
  world.StepSeconds(1.0);
  auto* lines = Open<FENK::TransportUI::TransportWindow>(FENK::TransportUI::TransportWindow::NAME);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->Rows().size(), FENK::Databases::Infrastructure().Transport.size());
}

}  // namespace
