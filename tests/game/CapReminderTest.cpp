// The "your stations are full" reminder: the game tells the reminders when the offline income
// will reach its cap if the player leaves now.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/notifications/LocalNotificationsManager.h"

namespace {

using VARN::LocalNotificationsManager;

constexpr int64_t MINUTE = 60 * engine::WallClock::TICKS_PER_SECOND;

TEST(CapReminderTest, LeavingWithAnEarningHubPlansTheFullReminderWhenTheCapIsReached) {
  // 10:00 on a weekday: the cap of two hours falls at noon, inside the allowed hours.
  TestWorld world({}, engine::WallClock::TicksFromCivil(2026, 3, 10, 10, 0, 0));
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  world.Step();
  LocalNotificationsManager* reminders = VARN::Varn::Service()->Notifications;
  ASSERT_NE(reminders, nullptr);
  auto full = [&] {
    std::vector<int64_t> at;
    for (const auto& p : reminders->Plan(world.clock.NowTicks()))
      if (p.key == LocalNotificationsManager::FULL_KEY) at.push_back(p.timeTicks);
    return at;
  };
  EXPECT_TRUE(full().empty()) << "nothing earns yet: nothing fills up";
  hub.GiveMoney(1000);
  ASSERT_TRUE(hub.incomeObjects->Upgrade("well"));
  const int64_t now = world.clock.NowTicks();
  EXPECT_EQ(full(), std::vector<int64_t>{now + 120 * MINUTE});
  // A longer cap moves the reminder with it.
  hub.incomeObjects->MutableModel().UpgradeOfflineTime(180);
  EXPECT_EQ(full(), std::vector<int64_t>{now + 180 * MINUTE});
}

}  // namespace
