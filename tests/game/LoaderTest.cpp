// The game's start as a player lives it: the loader scene, consent on a first start, the
// transit screen, the update check and the hub, on the shipped scenes and windows.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/migrations/MigrationSettings.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/StaticVariables.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/core/scenes/SceneLoaderObject.h"
#include "framework/core/startup/Loader.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/services/gdpr/GDPRWindow.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsComponents.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/player/PlayerController.h"
#include "game/hub/HubFixture.h"
#include "game/windows/RewardWindow.h"
#include "support/TestWorld.h"

namespace {

using Disk = std::map<std::string, std::string>;
using VARN::Loader;
using VARN::StateLoader;

// A stored answer to the consent question. Starts that aren't about consent put it on the disk so
// that the loader goes past the window.
const char* const CONSENTED = R"({"Applied": true, "FirstLaunched": false})";

class LoaderTest : public ::testing::Test {
 protected:
  // A start of the game on a store holding `disk`: the program opens the loader scene.
  void Start(const Disk& disk = {}, const std::function<void()>& prepare = {}) {
    // The order matters: the databases are cleared, the saves are committed, `prepare` changes
    // settings, and the components and the UI are registered, all before the loader scene opens.
    // What is set later may miss the moment when start-up reads it.
    FENK::Databases::Reset();
    world = std::make_unique<TestWorld>(false);
    for (const auto& [key, text] : disk) world->store.SetString(key, text);
    ASSERT_TRUE(world->store.Commit());
    if (prepare) prepare();
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    world->engine.AddSystem(&ui);
    ui.SetScreenSize(glm::ivec2(540, 960));
    // Links are recorded instead of opened, and the true result tells the caller that opening
    // worked.
    engine::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    _log = engine::Log::AddCallback(
        [this](engine::LogType, const std::string& line) { log.push_back(line); });
    ASSERT_TRUE(world->engine.Scenes().LoadScene(VARN::StaticVariables::Loader));
    world->Step();
  }
  // The UI system belongs to the fixture, so it is taken out of the engine before the world is
  // destroyed. The log callback and the URL opener hold `this` and have to be gone before the
  // fixture is.
  void TearDown() override {
    if (HasFailure())
      for (const auto& line : log) std::cerr << "log: " << line << "\n";
    // The world is null when a test ends without having called Start.
    if (world) {
      world->engine.RemoveSystem(&ui);
      world.reset();
    }
    engine::Log::RemoveCallback(_log);
    engine::Application::SetUrlOpener(nullptr);
    engine::net::NetworkReachability::SetSource(nullptr);
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    FENK::Databases::Reset();
  }
  std::string Scene() const { return world->engine.ActiveScene().Name(); }
  Loader* TheLoader() const {
    auto found = world->engine.ActiveScene().FindComponents<Loader>(true);
    return found.empty() ? nullptr : found.front();
  }
  // An empty string stands for no window and also for the time before the services exist, so this
  // can be polled from the first frame on.
  std::string Showing() const {
    VARN::VarnService* service = VARN::Varn::Service();
    return service != nullptr && service->Windows != nullptr ? service->Windows->NameShowedWindow()
                                                             : std::string();
  }
  // Searches below the node tagged "WindowsManager" and treats a destroyed node as absent, because
  // such a node can still be found for a while after its window has closed.
  engine::Node* Live(const std::string& name) const {
    engine::Node* windows = world->engine.FindNodeWithTag("WindowsManager");
    engine::Node* node = windows != nullptr ? windows->FindInSubtree(name) : nullptr;
    return node != nullptr && !node->IsDestroyed() ? node : nullptr;
  }
  // Reads what has been committed and not what is merely set in the store, so a test sees what a
  // new start would find. A missing key reads as an empty string.
  std::string Committed(const std::string& key) const {
    auto disk = world->store.CommittedSnapshot();
    return disk.count(key) ? disk.at(key) : std::string();
  }
  // Runs frames until `done` or `seconds` pass; true when `done`.
  bool Until(const std::function<bool()>& done, double seconds) {
    // Time is counted in frames at sixty a second, so 3.0 means at most 180 steps, however long
    // they really take. The condition is tested before each step and once more after the last.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      world->Step();
    }
    return done();
  }
  // Null means that no transit screen is up, or that there is no scene manager yet to own one.
  static VARN::SceneLoaderObject* Transit() {
    auto* scenes = dynamic_cast<VARN::SceneLoaderManager*>(VARN::SceneLoaderManager::Instance);
    return scenes != nullptr ? scenes->TransitScreen() : nullptr;
  }
  bool HasExitAction() const {
    const auto& actions = VARN::Varn::Service()->BackButtonService->EscapeActions;
    return std::find(actions.begin(), actions.end(), Loader::ExitAction()) != actions.end();
  }
  // Presses the button component directly, so neither pointer input nor the layout takes part. The
  // window must be up already.
  void Accept() {
    engine::Node* window = Live(VARN::GDPRWindow::NAME);
    ASSERT_NE(window, nullptr);
    window->Find("Panel/Accept")->GetComponent<engine::Button>()->Press();
  }

  std::unique_ptr<TestWorld> world;
  engine::UiSystem ui;
  std::vector<std::string> log, opened;

 private:
  int _log = 0;
};

TEST_F(LoaderTest, AFirstStartAsksForConsentOnceThenOpensTheHubBehindTheTransitScreen) {
  Start();
  ASSERT_TRUE(Until([&] { return Showing() == VARN::GDPRWindow::NAME; }, 3.0))
      << "consent is asked once the logo has faded in";
  EXPECT_EQ(TheLoader()->stateLoader, StateLoader::GDPR);
  EXPECT_NE(Committed("gdpr").find(R"("FirstLaunched":false)"), std::string::npos)
      << "the first start is recorded before the question is answered: " << Committed("gdpr");
  EXPECT_NE(Committed("gdpr").find(R"("Applied":false)"), std::string::npos);

  // Unanswered, start-up waits as long as it takes.
  world->StepSeconds(20);
  EXPECT_EQ(Scene(), VARN::StaticVariables::Loader);
  EXPECT_EQ(Showing(), VARN::GDPRWindow::NAME);
  EXPECT_FALSE(HasExitAction());
  VARN::Varn::Service()->BackButtonService->Escape();
  world->StepSeconds(1);
  EXPECT_EQ(Showing(), VARN::GDPRWindow::NAME) << "the back key is no answer";

  // The links: the first click of a frame wins; any link but the second is the terms.
  auto* links = Live(VARN::GDPRWindow::NAME)->GetComponent<VARN::GDPRWindow>()->linkText.Get();
  const auto* settings = VARN::Varn::Core()->Settings();
  // Two clicks fall into one frame, and the first, link 1, opens the privacy policy; link 0 is
  // dropped. After a step link 0 opens the terms, and after another so does link 7, which makes
  // three addresses from four clicks.
  links->OnClickLink.Invoke(1);
  links->OnClickLink.Invoke(0);
  world->Step();
  links->OnClickLink.Invoke(0);
  world->Step();
  links->OnClickLink.Invoke(7);
  world->Step();
  EXPECT_EQ(opened,
            (std::vector<std::string>{settings->PrivacyPolicyLink(), settings->TermsOfUseLink(),
                                      settings->TermsOfUseLink()}));
  EXPECT_EQ(Showing(), VARN::GDPRWindow::NAME) << "reading the links is no answer either";

  Accept();
  ASSERT_TRUE(Until([&] { return Scene() == Loader::GAME_SCENE; }, 6.0));
  EXPECT_NE(Committed("gdpr").find(R"("Applied":true)"), std::string::npos) << Committed("gdpr");
  EXPECT_TRUE(HasExitAction()) << "the back key leaves the game from the hub";
  EXPECT_NE(Live("ObjectsWindowsManager"), nullptr) << "the hub can open windows";
  // The transit screen goes once the hub is in.
  EXPECT_TRUE(Until([&] { return Transit() == nullptr; }, 3.0));
}

TEST_F(LoaderTest, ASecondStartSkipsConsentAndReachesTheHubOnTheLoadersClock) {
  Start({{"gdpr", CONSENTED}});
  double seconds = 0;
  // The screen is looked for frame by frame and the frames are added up. The limit of ten seconds
  // ends the loop if it doesn't appear, and the comparison with 3.0 then fails.
  while (Transit() == nullptr && seconds < 10) {
    EXPECT_NE(Showing(), VARN::GDPRWindow::NAME);
    world->Step();
    seconds += 1.0 / 60;
  }
  // Fade in 1.5 s, a second's wait, fade out 0.5 s, then the transit screen is made.
  EXPECT_NEAR(seconds, 3.0, 0.1);
  ASSERT_TRUE(Until([&] { return Scene() == Loader::GAME_SCENE; }, 5.0));
  for (const auto& line : log) EXPECT_EQ(line.find("asking for consent"), std::string::npos);
}

TEST_F(LoaderTest, AnUnreadableConsentRecordAsksAgainAndKeepsTheText) {
  // The text breaks off in the middle of a value, so it can't be parsed. The question is asked
  // again as on a first start, and the broken text is kept under a key of its own.
  Start({{"gdpr", "{\"Applied\": tru"}});
  ASSERT_TRUE(Until([&] { return Showing() == VARN::GDPRWindow::NAME; }, 3.0));
  EXPECT_EQ(world->store.GetString("gdpr.corrupt").value_or(""), "{\"Applied\": tru");
  world->StepSeconds(1);
  Accept();
  ASSERT_TRUE(Until([&] { return Scene() == Loader::GAME_SCENE; }, 6.0));
  // Checked again after the answer, because the new consent record is written in the meantime and
  // must not replace the kept text.
  EXPECT_EQ(world->store.GetString("gdpr.corrupt").value_or(""), "{\"Applied\": tru");
}

TEST_F(LoaderTest, MilestonesASaveHadPassedArePaidInOnePopUpOnceTheTransitHasGone) {
  // A save from before milestones were recorded: the well past its levels 10 and 25.
  Start({{"gdpr", CONSENTED},
         {"income_objects", R"({"Objects": [{"Id": "oil_well", "Level": 30, "LevelSpeed": 1}],
                                "LastTimeInGame": )" +
                                std::to_string(TestWorld::START_TICKS) + "}"},
         {"player", R"({"SoftCurrency": "0", "Coins": 50})"}});
  ASSERT_TRUE(Until([&] { return Scene() == Loader::GAME_SCENE; }, 8.0));
  world->Step();
  ASSERT_NE(Game::Player, nullptr);
  // The save has 50 coins and no record of milestones; levels 10 and 25 together pay 60, which
  // makes 110. The coins are there before the window shows, so the window reports a payment and
  // doesn't make it.
  EXPECT_EQ(Game::Player->Model().Coins(), 110) << "paid as the hub starts";
  while (Transit() != nullptr) {
    EXPECT_EQ(Live(FENK::RewardWindow::NAME), nullptr) << "nothing is shown behind the transit";
    world->Step();
  }
  FENK::RewardWindow* reward = nullptr;
  ASSERT_TRUE(Until(
      [&] {
        // The node is looked up anew in each frame, and finding it isn't enough: the window must
        // also be active before its content is read.
        engine::Node* node = Live(FENK::RewardWindow::NAME);
        reward = node != nullptr ? node->GetComponent<FENK::RewardWindow>() : nullptr;
        return reward != nullptr && reward->IsActive;
      },
      2.0));
  EXPECT_EQ(reward->Count(), 2);
  ASSERT_NE(reward->Reward(), nullptr);
  EXPECT_EQ(reward->Reward()->Coins, 60);
  EXPECT_EQ(Game::Managers->Model().GetStateLight("mgr_wally").Cards, 8);
  // Saved on the next focus loss, the record with the coins it paid.
  engine::Application::NotifyFocus(false);
  world->Step();
  EXPECT_EQ(Committed("milestones"), R"({"Paid":[{"ObjectId":"oil_well","Levels":[10,25]}]})");
  EXPECT_NE(Committed("player").find(R"("Coins":110)"), std::string::npos) << Committed("player");
}

TEST_F(LoaderTest, ANewerServerVersionStopsAtTheUpdatePromptWhoseButtonOnlyOpensTheStore) {
  // The server is on but unreachable from the test; its answer is handed over below.
  engine::net::NetworkReachability::SetSource([] { return 0; });
  Start({{"gdpr", CONSENTED}}, [] {
    // The loaded config is const and shared, so a copy is changed and provided under the same
    // path. This has to happen in `prepare`, before the loader scene brings up the core that reads
    // it.
    auto config = std::make_shared<VARN::Config>(
        *engine::Resources::Load<VARN::Config>("CustomObjects/Config"));
    config->version = "1.2.0";
    config->connectionServerEnabled = true;
    engine::Resources::Provide<VARN::Config>("CustomObjects/Config", config);
  });
  // The core doesn't exist in the first moments of the scene, and the answer can't be handed over
  // without it.
  ASSERT_TRUE(Until([] { return VARN::Varn::Core() != nullptr; }, 1.0));
  // The server's 1.3.0 is newer than the 1.2.0 set above, which is what blocks the start.
  VARN::Varn::Core()->Net->ReceivedResponse(std::string(R"({"version": "1.3.0"})"));

  ASSERT_TRUE(Until([&] { return Showing() == VARN::SystemWindow::NAME; }, 8.0));
  world->StepSeconds(1);
  auto* message = Live(VARN::SystemWindow::NAME)->GetComponent<VARN::SystemWindow>();
  EXPECT_EQ(message->Info()->Type, Loader::UPDATE_MESSAGE);
  EXPECT_EQ(Transit(), nullptr) << "nothing covers the prompt";
  EXPECT_FALSE(HasExitAction());

  // Two presses must open the store twice: the button neither closes the prompt nor stops working
  // after its first use.
  message->button->Press();
  message->button->Press();
  world->StepSeconds(1);
  EXPECT_EQ(opened, (std::vector<std::string>(2, VARN::Varn::Core()->Settings()->GetStoreURL())));
  EXPECT_EQ(Showing(), VARN::SystemWindow::NAME);
  VARN::Varn::Service()->BackButtonService->Escape();
  world->StepSeconds(2);
  EXPECT_EQ(Showing(), VARN::SystemWindow::NAME) << "there is nothing behind the prompt to go to";
  world->StepSeconds(10);
  EXPECT_EQ(Scene(), VARN::StaticVariables::Loader) << "the outdated game never opens the hub";
  EXPECT_TRUE(TheLoader()->IsBlockedByUpdate());
}

TEST_F(LoaderTest, OldSavesAreMigratedOnceBeforeTheHubReadsThemAndARestartDoesNotRunThemAgain) {
  Start({{"gdpr", CONSENTED},
         {"player", R"({"SoftCurrency": "999999"})"},
         {"migrations", R"({"Versions": []})"}});
  // Two seconds lie within the roughly three that the logo takes, so the save must still be
  // exactly as it was written.
  world->StepSeconds(2);
  EXPECT_EQ(Committed("player"), R"({"SoftCurrency": "999999"})")
      << "nothing is migrated while the logo shows";
  ASSERT_TRUE(Until([&] { return Scene() == Loader::GAME_SCENE; }, 6.0));
  world->Step();
  EXPECT_EQ(Committed("player").find("999999"), std::string::npos)
      << "the hub started from the migrated store: " << Committed("player");
  EXPECT_NE(Committed("migrations").find("Migrate_1_1_0"), std::string::npos);

  // A restart from the hub walks the loader again; the saves of this session stay.
  world->store.SetString("player", R"({"SoftCurrency": "4242"})");
  world->store.SetString("migrations", R"({"Versions": []})");
  ASSERT_TRUE(world->store.Commit());
  VARN::Varn::Instance->RestartGame(false);
  // The hub is still the active scene right after the call. Without waiting for the loader first,
  // the next wait would succeed at once and nothing would have been restarted.
  ASSERT_TRUE(Until([&] { return Scene() == VARN::StaticVariables::Loader; }, 2.0));
  ASSERT_TRUE(Until([&] { return Scene() == Loader::GAME_SCENE; }, 8.0));
  EXPECT_EQ(Committed("migrations"), R"({"Versions": []})") << "once per process";
}

}  // namespace
