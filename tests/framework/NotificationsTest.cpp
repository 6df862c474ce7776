/*
 * Checks the reminders planned when the player leaves the game. The fixture makes its own notifier
 * the current one; LeaveAt sets the clock and reports the loss of focus, at which the
 * notifications manager fills the notifier, and regaining focus empties it again. Most tests read
 * the result through Listed, while the one about allowed hours asks a second manager for its plan
 * directly. The last test covers the notifier alone, with the file it keeps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/NotificationService.h"
#include "engine/serialize/Json.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/notifications/LocalNotificationsManager.h"
#include "framework/services/notifications/LocalNotificationsSettings.h"
#include "framework/services/settings/SettingsController.h"
#include "framework/services/strings/StringsController.h"
#include "support/TestWorld.h"

namespace {

// Year and month are fixed, so At(10, 13) is 10 May 2025, 13:00.
int64_t At(int day, int hour, int minute = 0) {
  return engine::WallClock::TicksFromCivil(2025, 5, day, hour, minute, 0);
}

// Cuts day, hour and minute out of the ISO text: "2025-05-10T14:00:00" gives "10T14:00".
std::string Hm(int64_t ticks) { return engine::WallClock::FormatIso(ticks).substr(8, 8); }

// "DDTHH:MM text-number" of every scheduled reminder.
std::vector<std::string> Listed(const engine::LocalNotifier& notifier) {
  // The stamp takes 8 characters and the space one, so the tests find the text of a reminder from
  // position 9.
  std::vector<std::string> out;
  for (const auto& n : notifier.Scheduled()) out.push_back(Hm(n.timeTicks) + " " + n.body);
  return out;
}

class NotificationsTest : public ::testing::Test {
 protected:
  NotificationsTest() {
    engine::LocalNotifier::SetCurrent(&notifier);
    world.Step();  // the service starts listening before its first frame
  }
  ~NotificationsTest() override {
    // This runs before the members are destroyed, so the global pointer is gone before the
    // notifier is. The block is lifted here too, so a test that stops at a failed ASSERT does not
    // leave it on for the next.
    engine::LocalNotifier::SetCurrent(nullptr);
    engine::NotificationService::SetBlockedForTest(false);
  }
  // Loses focus at `now` (local) and returns what is planned.
  std::vector<std::string> LeaveAt(int64_t now) {
    // The clock is set first because the plan is counted from the time at which focus is lost.
    world.clock.Set(now);
    engine::Application::NotifyFocus(false);
    return Listed(notifier);
  }
  VARN::LocalNotificationsManager& Manager() { return *VARN::Varn::Service()->Notifications; }
  engine::DesktopNotifier notifier;
  TestWorld world;
};

}  // namespace

TEST_F(NotificationsTest, LeavingAt13SchedulesTheRestOfTheDayAndSevenDaysInTurn) {
  auto plan = LeaveAt(At(10, 13));
  // Slots are at 8:00, 14:00 and 20:00. Leaving at 13:00 leaves 2 today, and seven more days of 3
  // make 23, the last on the 17th.
  ASSERT_EQ(plan.size(), 23u);
  EXPECT_EQ(plan[0], "10T14:00 " + VARN::Varn::Service()->Strings->Get("str_notification_text_1"));
  EXPECT_NE(plan[1].find("10T20:00"), std::string::npos);
  EXPECT_NE(plan[2].find("11T08:00"), std::string::npos);
  EXPECT_EQ(plan[2].substr(9), VARN::Varn::Service()->Strings->Get("str_notification_text_3"));
  EXPECT_EQ(plan[3].substr(9), plan[0].substr(9)) << "the texts go round 1, 2, 3";
  EXPECT_NE(plan.back().find("17T20:00"), std::string::npos);
  // Coming back removes them all.
  engine::Application::NotifyFocus(true);
  EXPECT_TRUE(notifier.Scheduled().empty());
}

TEST_F(NotificationsTest, TheHourOfLeavingDecidesTodaysReminders) {
  // Seven full days give 21; today adds the slots still ahead. At 7:59 all three are (24), at 8:00
  // sharp the first no longer counts (23), at 21:00 none is left (21).
  struct Case {
    int64_t now;
    size_t count;
    const char* first;
  } cases[] = {
      {At(10, 7, 59), 24, "10T08:00"},
      {At(10, 8, 0), 23, "10T14:00"},
      {At(10, 21, 0), 21, "11T08:00"},
  };
  for (const auto& c : cases) {
    auto plan = LeaveAt(c.now);
    ASSERT_EQ(plan.size(), c.count) << Hm(c.now);
    EXPECT_EQ(plan[0].substr(0, 8), c.first) << Hm(c.now);
    EXPECT_EQ(plan[0].substr(9), VARN::Varn::Service()->Strings->Get("str_notification_text_1"));
    // Coming back clears the plan, so each case starts from an empty notifier.
    engine::Application::NotifyFocus(true);
  }
}

TEST_F(NotificationsTest, NothingIsScheduledWhenThePlayerOrThePhoneSwitchedThemOff) {
  VARN::Varn::Service()->Settings->SwitchNotificationState();
  EXPECT_TRUE(LeaveAt(At(10, 9)).empty());
  engine::Application::NotifyFocus(true);
  // The player's switch is turned on again, so the second half tests the phone's block by itself.
  VARN::Varn::Service()->Settings->SwitchNotificationState();
  engine::NotificationService::SetBlockedForTest(true);
  EXPECT_TRUE(LeaveAt(At(10, 9)).empty());
}

TEST_F(NotificationsTest, TheAllowedHoursAndTheCapMomentShapeThePlan) {
  auto settings = std::make_shared<VARN::LocalNotificationsSettings>();
  // Hours 10 to 18 leave out the 8:00 and 20:00 slots.
  settings->timeLimitEnable = true;
  settings->timeLimitStart = 10;
  settings->timeLimitEnd = 18;
  engine::Resources::Provide<VARN::LocalNotificationsSettings>(
      VARN::LocalNotificationsSettings::RESOURCE_PATH, settings);
  // A manager started under these settings: only the 14:00 slot of each day is allowed.
  auto* manager = world.engine.ActiveScene().Root()->AddComponent<VARN::LocalNotificationsManager>();
  world.Step();
  manager->CapReachedAt = [] { return std::optional<int64_t>(At(12, 15, 30)); };
  auto plan = manager->Plan(At(10, 9));
  // One 14:00 slot a day from the 10th to the 17th makes 8. The count stays 8 with the cap
  // reminder in it, so that one takes the place of the 14:00 slot on the 12th.
  ASSERT_EQ(plan.size(), 8u);
  EXPECT_EQ(Hm(plan[0].timeTicks), "10T14:00");
  EXPECT_EQ(Hm(plan[2].timeTicks), "12T15:30");
  EXPECT_EQ(plan[2].key, "str_notification_full");
  // A cap reached at night is not announced at night.
  manager->CapReachedAt = [] { return std::optional<int64_t>(At(12, 3, 0)); };
  for (const auto& p : manager->Plan(At(10, 9))) EXPECT_NE(p.key, "str_notification_full");
  // Takes the narrowed hours out of Resources again, so later tests do not plan with them.
  engine::Resources::Clear();
}

TEST(DesktopNotifierTest, ThePlanIsWrittenToItsFileAndPassedRemindersAreDropped) {
  auto file = std::filesystem::path(::testing::TempDir()) / "reminders-test.json";
  // A file left by an earlier run would otherwise add its own reminders to what is read.
  std::filesystem::remove(file);
  engine::DesktopNotifier notifier;
  notifier.SetScheduleFile(file);
  // Scheduled with the later one first, so finding "sooner" at index 0 shows that the file is
  // ordered by time.
  notifier.Schedule({"Fuel Hub", "later", At(10, 20), "", ""});
  notifier.Schedule({"Fuel Hub", "sooner", At(10, 14), "", ""});
  // Opens the file anew at each call, so every check sees what is on disk at that moment.
  auto read = [&] {
    std::ifstream in(file);
    return engine::Json::parse(in);
  };
  ASSERT_EQ(read().size(), 2u);
  EXPECT_EQ(read()[0]["body"], "sooner");
  // The clock jumped past both while the game was away: nothing is left to show late.
  notifier.Update(At(11, 9));
  EXPECT_TRUE(notifier.Scheduled().empty());
  EXPECT_EQ(read().size(), 0u);
}
