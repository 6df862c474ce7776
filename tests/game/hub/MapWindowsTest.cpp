// Windows opened on the shipped "Map" scene through the hub's door to the windows manager.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/services/strings/StringsController.h"
#include "framework/windows/Options.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsComponents.h"
#include "game/economy/database/Databases.h"
#include "game/hub/HubFixture.h"
#include "game/hub/hud/HudWindows.h"
#include "support/TestWorld.h"

namespace {

using FENK::Hub::HudWindows;

// Windows are requested through HudWindows, which answers at once whether the request was taken,
// while the window itself is looked for after a second of stepped time. The fixture keeps each log
// line above Info from before the scene loads, so tests can check both that a refusal was logged
// and that a good request was not complained about. Both tests end by opening a window again,
// after a normal close or after a refusal, to show that no state left behind blocks the next one.
class MapWindowsTest : public ::testing::Test {
 protected:
  MapWindowsTest() {
    FENK::Databases::Reset();
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    world.engine.AddSystem(&ui);
    ui.SetScreenSize(glm::ivec2(540, 960));
    _log = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Info) log.push_back(line);
    });
    EXPECT_TRUE(world.engine.Scenes().LoadScene("Map"));
    world.Step(2);
  }
  ~MapWindowsTest() override {
    // The callback appends to log, which is destroyed before world, so it is removed before
    // anything is torn down.
    engine::Log::RemoveCallback(_log);
    world.engine.RemoveSystem(&ui);
    FENK::Databases::Reset();
  }
  // Builds the options for a system message of the given type. The closing callback adds to the
  // caller's counter, which lets a test tell a single close from none or from a repeated one.
  static std::shared_ptr<VARN::Options> Message(const std::string& type, int* closed) {
    auto options = std::make_shared<VARN::Options>();
    VARN::SystemWindow::Data data;
    data.Type = type;
    options->Data = data;
    options->ExecuteOnClosedWindow = [closed] { ++*closed; };
    return options;
  }
  // The live window of that name inside the map's window container.
  engine::Node* Live(const std::string& name) {
    engine::Node* windows = world.engine.FindNodeWithTag("WindowsManager");
    if (windows == nullptr) return nullptr;
    engine::Node* node = windows->FindInSubtree(name);
    // A closed window can linger in the container, so a destroyed or inactive node is reported as
    // null.
    return node != nullptr && !node->IsDestroyed() && node->IsActiveInHierarchy() ? node : nullptr;
  }
  bool Logged(const std::string& part) const {
    // Searches everything kept since the fixture was built, including lines from the scene's load,
    // so the part looked for must be specific enough.
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  TestWorld world;
  engine::UiSystem ui;
  std::vector<std::string> log;

 private:
  int _log = 0;
};

TEST_F(MapWindowsTest, AMessageOpenedOnTheMapShowsAndTheBackKeyClosesIt) {
  // The title is compared with English text below, so the language is fixed first and the result
  // does not depend on the default.
  VARN::Varn::Service()->Strings->ChangeLanguage("en");
  int closed = 0;
  EXPECT_FALSE(HudWindows::HasActiveWindows());
  ASSERT_TRUE(HudWindows::ShowWindow(VARN::SystemWindow::NAME, Message("noconnection", &closed)));
  // Checked before any frame is stepped: the window counts as active from the moment the request
  // is accepted, not from when it is visible.
  EXPECT_TRUE(HudWindows::HasActiveWindows()) << "the interface holds back while it opens";
  world.StepSeconds(1.0);
  engine::Node* window = Live(VARN::SystemWindow::NAME);
  ASSERT_NE(window, nullptr) << "the window is on the map's screen";
  EXPECT_EQ(window->Find("Panel/Header/Title")->GetComponent<engine::Text>()->text,
            "No connection");
  EXPECT_FALSE(Logged("not shown"));

  VARN::Varn::Service()->BackButtonService->Escape();
  world.StepSeconds(1.0);
  EXPECT_EQ(Live(VARN::SystemWindow::NAME), nullptr);
  // The callback must have run exactly once by now. The same counter is passed on to the second
  // message.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(HudWindows::HasActiveWindows());

  // A second time through the same door: nothing of the first one holds it shut.
  ASSERT_TRUE(HudWindows::ShowWindow(VARN::SystemWindow::NAME, Message("purchasefailed", &closed)));
  world.StepSeconds(1.0);
  EXPECT_NE(Live(VARN::SystemWindow::NAME), nullptr);
}

TEST_F(MapWindowsTest, AWindowTheMapDoesNotHaveIsRefusedAndTheNextOneStillOpens) {
  int closed = 0;
  EXPECT_FALSE(HudWindows::ShowWindow("NoSuchWindow"));
  // The refusal has to leave a line above Info that names the window, not just return false.
  EXPECT_TRUE(Logged("NoSuchWindow"));
  // A refused request must not stay counted as active, or the interface would go on holding back
  // for a window that never comes.
  EXPECT_FALSE(HudWindows::HasActiveWindows());
  ASSERT_TRUE(HudWindows::ShowWindow(VARN::SystemWindow::NAME, Message("noconnection", &closed)));
  world.StepSeconds(1.0);
  EXPECT_NE(Live(VARN::SystemWindow::NAME), nullptr);
}

}  // namespace
