// The windows the hub offers by itself (welcome back, rating) and the settings window, on the
// shipped "Map" scene, with saves written the way earlier sessions leave them.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/services/rateus/RateUsWindow.h"
#include "framework/services/strings/StringsController.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/WindowsComponents.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/player/PlayerController.h"
#include "game/hub/HubFixture.h"
#include "game/startup/RateUsOffer.h"
#include "game/windows/SettingsWindow.h"
#include "game/windows/WelcomeBackWindow.h"
#include "support/TestWorld.h"

namespace {

using Disk = std::map<std::string, std::string>;
// A tick is 100 nanoseconds, ten million to the second, so a minute is 600,000,000 ticks.
constexpr int64_t TICKS_PER_MINUTE = 60LL * 10'000'000LL;

// Builds an income_objects record in which the given buildings share one level. The offline cap is
// fixed at 120 minutes, so 180 minutes away reach it and 90 do not. An empty id list gives an
// empty array.
std::string Objects(const std::vector<std::string>& ids, int level, int64_t lastTimeInGame) {
  std::string objects;
  for (const auto& id : ids)
    objects += (objects.empty() ? "" : ",") + std::string(R"({"Id":")") + id + R"(","Level":)" +
               std::to_string(level) + R"(,"LevelSpeed":1})";
  return R"({"Objects":[)" + objects + R"(],"LastTimeInGame":)" + std::to_string(lastTimeInGame) +
         R"(,"MaxTimeOfflineIncome":120})";
}

// Each Open is one session of the game, and a test may open several in a row, passing committed
// text from one to the next. The UI system belongs to the fixture and outlives each world, so it
// must be taken out of an engine before that engine goes. Since ui is declared after world it
// would also be destroyed first, which is why TearDown detaches it explicitly.
class PlayerWindowsTest : public ::testing::Test {
 protected:
  // A session of the hub on a store holding `disk`, the wall clock at TestWorld's start.
  void Open(Disk disk) {
    // The old engine still refers to ui, so it is detached before the world is destroyed. The
    // first Open has no world yet.
    if (world) world->engine.RemoveSystem(&ui);
    world.reset();
    // The databases and the rating offer keep state outside the world. Without these resets a
    // second Open would carry on the earlier run, and the rating prompt would count as already
    // shown.
    FENK::Databases::Reset();
    FENK::RateUsOffer::ResetRun();
    // Adds an applied consent record, but emplace leaves one supplied by the test as it is.
    disk.emplace("gdpr", R"({"Applied":true,"FirstLaunched":false})");
    world = std::make_unique<TestWorld>(disk, TestWorld::START_TICKS);
    // Both registrations must precede LoadScene, which creates the scene's components by name.
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    world->engine.AddSystem(&ui);
    ui.SetScreenSize(glm::ivec2(540, 960));
    // Links are recorded, not opened, and reported as successful. The list is not cleared by Open,
    // so it covers all sessions of a test.
    engine::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // A failed assertion here returns from Open only; the calling test carries on.
    ASSERT_TRUE(world->engine.Scenes().LoadScene("Map"));
    world->Step(2);
  }
  void TearDown() override {
    if (world) world->engine.RemoveSystem(&ui);
    world.reset();
    // The opener captures this fixture, so it must not stay installed after the test.
    engine::Application::SetUrlOpener(nullptr);
    // The notation is global as well; a test that changed it would otherwise alter the amounts
    // written in later tests.
    VARN::VARNUtilities::SetNotation(VARN::NumberNotation::Compact);
    FENK::RateUsOffer::ResetRun();
    FENK::Databases::Reset();
  }
  // The name is empty when no window is showing, which the tests use to check that nothing was
  // offered.
  std::string Showing() const { return VARN::Varn::Service()->Windows->NameShowedWindow(); }
  // Finds a window under the windows manager by name. A node that is already destroyed but still
  // in the tree counts as absent, as does a missing manager, and both give null.
  engine::Node* Live(const std::string& name) const {
    engine::Node* windows = world->engine.FindNodeWithTag("WindowsManager");
    engine::Node* node = windows != nullptr ? windows->FindInSubtree(name) : nullptr;
    return node != nullptr && !node->IsDestroyed() ? node : nullptr;
  }
  // The window must be live and the path must exist, because neither lookup is checked; Press
  // needs the same.
  std::string TextOf(const std::string& window, const char* path) const {
    return Live(window)->Find(path)->GetComponent<engine::Text>()->text;
  }
  void Press(const std::string& window, const char* path) {
    Live(window)->Find(path)->GetComponent<engine::Button>()->Press();
  }
  // Reads what has been committed, not values merely set in the store. A missing key gives an
  // empty string.
  std::string Committed(const std::string& key) const {
    auto disk = world->store.CommittedSnapshot();
    return disk.count(key) ? disk.at(key) : std::string();
  }
  engine::BigInteger Soft() const { return Game::Player->Model().SoftCurrency(); }

  std::unique_ptr<TestWorld> world;
  engine::UiSystem ui;
  std::vector<std::string> opened;
};

TEST_F(PlayerWindowsTest, AReturningPlayerIsGreetedWithTheTimeAwayTheAmountAndACapOnlyWhenReached) {
  const struct Case {
    // The three cases lie on either side of the two limits: 180 minutes is past the 120 minute
    // cap, 90 is greeted but below it, and 30 is too short for a greeting.
    int awayMinutes;
    bool greeted;
    bool capLine;
  } cases[] = {{180, true, true}, {90, true, false}, {30, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awayMinutes);
    // There is no player record here, so the balance starts at 3000 and whatever exceeds it is the
    // pay for the time away.
    Open({{"income_objects",
           Objects({"oil_well"}, 5, TestWorld::START_TICKS - c.awayMinutes * TICKS_PER_MINUTE)}});
    world->StepSeconds(1);
    ASSERT_GT(Soft(), engine::BigInteger(3000)) << "the time away was paid either way";
    if (!c.greeted) {
      EXPECT_EQ(Showing(), "") << "a short break is not worth a window";
      continue;
    }
    ASSERT_EQ(Showing(), FENK::WelcomeBackWindow::NAME);
    // The text gives the real absence, 10800 seconds in the first case, even though the pay stops
    // at the cap.
    EXPECT_EQ(TextOf(FENK::WelcomeBackWindow::NAME, "Panel/Away"),
              "You were away for " + VARN::VARNUtilities::GetFormatTime(c.awayMinutes * 60) + ".");
    const engine::BigInteger paid = Soft() - engine::BigInteger(3000);
    EXPECT_EQ(TextOf(FENK::WelcomeBackWindow::NAME, "Panel/Band/Amount"),
              "+" + VARN::VARNUtilities::GetFormatLargeNumber(paid, 2));
    EXPECT_EQ(Live(FENK::WelcomeBackWindow::NAME)->Find("Panel/Cap")->IsActiveInHierarchy(),
              c.capLine);
    Press(FENK::WelcomeBackWindow::NAME, "Panel/Collect");
    // The income was already in the balance before the window opened, so Collect closes the window
    // and the balance must stay as it was.
    world->StepSeconds(1);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(Soft(), paid + engine::BigInteger(3000)) << "collecting pays nothing twice";
  }
  // And on a return to the running game, once per return.
  world->FocusAway(2 * 60 * 60);
  world->StepSeconds(1);
  EXPECT_EQ(Showing(), FENK::WelcomeBackWindow::NAME);
}

TEST_F(PlayerWindowsTest, TheRatingPromptComesOnceARunAfterFiveBuildingsAndTwentyMinutes) {
  const std::vector<std::string> five = {"oil_well", "pump_jack", "crude_refinery", "roadside_pump",
                                         "snack_kiosk"};
  const std::string time =
      R"({"SaveTimestamp":)" + std::to_string(TestWorld::START_TICKS) +
      R"(,"Events":[],"Watches":[{"ID":"game_time","Time":1195,"IsPaused":false,"TimeType":1,"IsSave":true,"State":0}]})";
  // The saved play time is 1195 seconds, five short of twenty minutes: three seconds more make
  // 1198, and the next five pass 1200. The last time in game equals the clock, so no welcome
  // window gets in the way.
  Open({{"income_objects", Objects(five, 1, TestWorld::START_TICKS)}, {"time", time}});
  world->StepSeconds(3);
  EXPECT_EQ(Showing(), "") << "not before twenty minutes of play";
  world->StepSeconds(5);
  ASSERT_EQ(Showing(), VARN::RateUsWindow::NAME);
  world->StepSeconds(1);
  Press(VARN::RateUsWindow::NAME, "Panel/Later");
  world->StepSeconds(5);
  EXPECT_EQ(Showing(), "") << "never twice in one run";
  // Choosing Later does not mark the game as rated, so a later run may ask again.
  EXPECT_EQ(Committed("rateus").find(R"("Rated":true)"), std::string::npos);

  // A new run offers it again; agreeing opens the store (no in-app review on a desktop) and
  // is never asked again.
  Open({{"income_objects", Objects(five, 1, TestWorld::START_TICKS)}, {"time", time}});
  // One wait of 8 seconds takes the clock from 1195 to 1203, past the limit.
  world->StepSeconds(8);
  ASSERT_EQ(Showing(), VARN::RateUsWindow::NAME);
  world->StepSeconds(1);
  Press(VARN::RateUsWindow::NAME, "Panel/Rate");
  world->StepSeconds(1);
  EXPECT_NE(Committed("rateus").find(R"("Rated":true)"), std::string::npos) << Committed("rateus");
  // Exactly one address is expected over both sessions, so Later must not have opened the store.
  EXPECT_EQ(opened, std::vector<std::string>{VARN::Varn::Core()->Settings()->GetStoreURL()});
  // The text is copied out first, because Open destroys the world whose store holds it.
  const std::string rated = Committed("rateus");
  Open({{"income_objects", Objects(five, 1, TestWorld::START_TICKS)},
        {"time", time},
        {"rateus", rated}});
  world->StepSeconds(8);
  EXPECT_EQ(Showing(), "");

  // Four buildings are not enough; an unreadable record is asked again, its text kept.
  Open({{"income_objects", Objects({"oil_well", "pump_jack", "crude_refinery", "roadside_pump"}, 1,
                                   TestWorld::START_TICKS)},
        {"time", time}});
  // The play time passes twenty minutes as before, so the missing fifth building is what holds the
  // prompt back.
  world->StepSeconds(8);
  EXPECT_EQ(Showing(), "");
  Open({{"income_objects", Objects(five, 1, TestWorld::START_TICKS)},
        {"time", time},
        {"rateus", "{\"Rated\": 1"}});
  // The record lacks its closing brace and cannot be parsed. It is treated as not rated, and the
  // broken text moves to its own key.
  world->StepSeconds(8);
  EXPECT_EQ(Showing(), VARN::RateUsWindow::NAME);
  EXPECT_EQ(world->store.GetString("rateus.corrupt").value_or(""), "{\"Rated\": 1");
}

TEST_F(PlayerWindowsTest, TheNotationChosenInTheSettingsWritesEveryAmountAndIsKept) {
  Open({{"player", R"({"SoftCurrency":"123456789012345678"})"}});
  // Reads the hub's counter from whichever world is current at the time of the call, so the same
  // lambda serves after each Open.
  auto soft = [this] {
    return world->engine.FindNodeWithTag("WindowsManager") != nullptr
               ? world->engine.ActiveScene()
                     .Root()
                     ->FindInSubtree("Soft")
                     ->Find("Slide/Amount")
                     ->GetComponent<engine::Text>()
                     ->text
               : std::string();
  };
  world->StepSeconds(1);
  // The stored number has two decimal places built in: 123456789012345678 stands for about 1.23
  // times 10 to the 15th, written with the letters aa or as 1.23e15.
  EXPECT_EQ(soft(), "1,23aa");
  VARN::Varn::Service()->Windows->ShowWindow(FENK::SettingsWindow::NAME);
  world->StepSeconds(1);
  Press(FENK::SettingsWindow::NAME, "Panel/Rows/Notation/Choice");
  EXPECT_EQ(TextOf(FENK::SettingsWindow::NAME, "Panel/Rows/Notation/Choice/Face/Label"), "1.23e15");
  world->StepSeconds(1);
  EXPECT_EQ(soft(), "1.23e15") << "the counter under the window follows at once";
  // Changed and changed back before closing: what is kept is the last choice.
  Press(FENK::SettingsWindow::NAME, "Panel/Rows/Notation/Choice");
  // Two presses go to letters and back, so the choice ends on the exponent form, saved as 1. The
  // music switch is changed too, to show that both settings reach the same record.
  Press(FENK::SettingsWindow::NAME, "Panel/Rows/Notation/Choice");
  Press(FENK::SettingsWindow::NAME, "Panel/Rows/Music/Switch");
  Press(FENK::SettingsWindow::NAME, "Panel/Done");
  world->StepSeconds(1);
  EXPECT_NE(Committed("settings").find(R"("Notation":1)"), std::string::npos)
      << "written when the window closes: " << Committed("settings");
  EXPECT_NE(Committed("settings").find(R"("MusicEnabled":false)"), std::string::npos);

  // Taken before the next Open, which replaces the store.
  const std::string settings = Committed("settings");
  Open({{"player", R"({"SoftCurrency":"123456789012345678"})"}, {"settings", settings}});
  world->StepSeconds(1);
  EXPECT_EQ(soft(), "1.23e15") << "the next session writes amounts the chosen way";

  // A notation the game does not know reads as letters; the record as it was is kept.
  Open({{"player", R"({"SoftCurrency":"123456789012345678"})"},
        {"settings", R"({"MusicEnabled":true,"Notation":7})"}});
  world->StepSeconds(1);
  // The session before this one used the exponent form, so letters here mean that the unknown
  // value 7 led to the default being applied.
  EXPECT_EQ(soft(), "1,23aa");
  EXPECT_EQ(world->store.GetString("settings.corrupt").value_or(""),
            R"({"MusicEnabled":true,"Notation":7})");
}

TEST_F(PlayerWindowsTest, TheLanguageButtonWalksTheLocalesOfTheStringsTable) {
  Open({});
  // The language is fixed first, so the walk starts from a known place whatever the session began
  // with.
  VARN::Varn::Service()->Strings->ChangeLanguage("en");
  VARN::Varn::Service()->Windows->ShowWindow(FENK::SettingsWindow::NAME);
  world->StepSeconds(1);
  EXPECT_EQ(TextOf(FENK::SettingsWindow::NAME, "Panel/Header/Title"), "Settings");
  Press(FENK::SettingsWindow::NAME, "Panel/Rows/Language/Choice");
  world->Step();
  // The press moves to the next locale, and the open window is rewritten in place: title and
  // button label change without reopening it.
  EXPECT_EQ(VARN::Varn::Service()->Strings->CurrentLocale(), "de");
  EXPECT_EQ(TextOf(FENK::SettingsWindow::NAME, "Panel/Header/Title"), "Einstellungen");
  EXPECT_EQ(TextOf(FENK::SettingsWindow::NAME, "Panel/Rows/Language/Choice/Face/Label"), "Deutsch");
  Press(FENK::SettingsWindow::NAME, "Panel/Rows/Language/Choice");
  world->Step();
  // The second press leads from German back to English, so the walk wraps round at the end.
  EXPECT_EQ(VARN::Varn::Service()->Strings->CurrentLocale(), "en");
}

}  // namespace
