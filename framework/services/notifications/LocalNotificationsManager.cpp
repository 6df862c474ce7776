/*
 * Turns a loss of focus into a set of scheduled reminders and a return of focus into their
 * removal. Start loads the settings and subscribes to both focus events, OnFocusLost asks Plan for
 * times and text keys, and Schedule resolves each key to text and hands it to the platform
 * notifier. Plan schedules nothing itself. Times are local wall-clock ticks throughout.
 */
#include "framework/services/notifications/LocalNotificationsManager.h"

#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/time/WallClock.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/notifications/LocalNotificationsSettings.h"
#include "framework/services/settings/SettingsController.h"
#include "framework/services/strings/StringsController.h"

namespace VARN {
namespace {

constexpr int64_t TICKS_PER_HOUR = engine::WallClock::TICKS_PER_SECOND * 3600;
constexpr int64_t TICKS_PER_DAY = TICKS_PER_HOUR * 24;

// Rounds down to the start of the day. C++ division truncates towards zero, so a negative tick
// count with a remainder needs one more day off: -1 becomes -TICKS_PER_DAY, not 0.
int64_t Midnight(int64_t ticks) {
  int64_t day = ticks / TICKS_PER_DAY;
  if (ticks % TICKS_PER_DAY < 0) --day;
  return day * TICKS_PER_DAY;
}

}  // namespace

void LocalNotificationsManager::Start() {
  _settings = LocalNotificationsSettings::Instance();
  // Without settings there is no channel to set up, so nothing is subscribed and _subscribed stays
  // false, which makes OnDestroy skip the removal.
  if (_settings == nullptr) return;
  Varn::OnFocusLost.Add(this, &LocalNotificationsManager::OnFocusLost);
  Varn::OnFocusRecieve.Add(this, &LocalNotificationsManager::OnFocusRecieve);
  _subscribed = true;
  engine::LocalNotifier::Current().InitializeChannel(_settings->channelID, _settings->channelName,
                                                     _settings->channelDescription);
}

void LocalNotificationsManager::OnDestroy() {
  if (!_subscribed) return;
  Varn::OnFocusLost.Remove(this, &LocalNotificationsManager::OnFocusLost);
  Varn::OnFocusRecieve.Remove(this, &LocalNotificationsManager::OnFocusRecieve);
  _subscribed = false;
}

void LocalNotificationsManager::Update(const engine::FrameTime&) {
  engine::LocalNotifier::Current().Update(engine::WallClock::Now());
}

bool LocalNotificationsManager::NotificationsOn() {
  VarnService* service = Varn::Service();
  return service != nullptr && service->Settings != nullptr &&
         service->Settings->Model().NotificationEnabled();
}

void LocalNotificationsManager::OnFocusRecieve() {
  engine::LocalNotifier::Current().CancelAll();
  engine::LocalNotifier::Current().DismissAll();
}

void LocalNotificationsManager::OnFocusLost() {
  if (_settings == nullptr || _settings->disableDefaultNotification || !NotificationsOn()) return;
  // A plan from an earlier loss of focus that had no return in between is replaced, not added.
  engine::LocalNotifier::Current().CancelAll();
  const std::string title = engine::Application::ProductName();
  for (const auto& planned : Plan(engine::WallClock::Now()))
    Schedule(title, planned.key, planned.timeTicks);
}

std::vector<LocalNotificationsManager::Planned> LocalNotificationsManager::Plan(
    int64_t now) const {
  std::vector<Planned> plan;
  const int64_t today = Midnight(now);
  auto allowed = [&](int64_t t) {
    return t > now && (_settings == nullptr || !_settings->IsForbidden(t));
  };
  // The texts follow 1, 2, 3 from the first reminder on; a slot outside the allowed hours is
  // skipped without using up a text.
  int next = 1;
  // Both ends count, so today and seven further days give at most 24 slots. At 15:00 with allowed
  // hours 9 to 21, today's 20:00 gets text 1, tomorrow's 8:00 is skipped, and tomorrow's 14:00 and
  // 20:00 get texts 2 and 3.
  for (int day = 0; day <= DAYS_AHEAD; ++day) {
    for (int hour : HOURS) {
      int64_t t = today + day * TICKS_PER_DAY + hour * TICKS_PER_HOUR;
      if (!allowed(t)) continue;
      plan.push_back({t, TEXT_KEY + std::to_string(next)});
      next = next % 3 + 1;
    }
  }
  if (CapReachedAt && !plan.empty()) {
    std::optional<int64_t> full = CapReachedAt();
    // A cap after the last reminder is left out, as is one in the past or in forbidden hours.
    if (full && allowed(*full) && *full <= plan.back().timeTicks) {
      size_t nearest = 0;
      // The strict comparison keeps the earlier slot on a tie: a cap at 17:00 replaces 14:00
      // rather than 20:00. The plan stays in time order.
      for (size_t i = 1; i < plan.size(); ++i)
        if (std::llabs(plan[i].timeTicks - *full) < std::llabs(plan[nearest].timeTicks - *full))
          nearest = i;
      plan[nearest] = {*full, FULL_KEY};
    }
  }
  return plan;
}

// Obeys the player's switch but not disableDefaultNotification or the allowed hours. 32400 seconds
// means 9:00 today.
void LocalNotificationsManager::Create(const std::string& descriptionID, int64_t seconds) {
  if (!NotificationsOn()) return;
  Schedule(engine::Application::ProductName(), descriptionID,
           Midnight(engine::WallClock::Now()) + seconds * engine::WallClock::TICKS_PER_SECOND);
}

void LocalNotificationsManager::Schedule(const std::string& title, const std::string& descriptionID,
                                         int64_t time) {
  engine::LocalNotification n;
  n.title = title;
  VarnService* service = Varn::Service();
  n.body = service != nullptr && service->Strings != nullptr ? service->Strings->Get(descriptionID)
                                                             : descriptionID;
  n.timeTicks = time;
  n.smallIcon = "icon_small";
  n.largeIcon = "icon_large";
  engine::LocalNotifier::Current().Schedule(n);
}

}  // namespace VARN
