/*
 * Loads the reminder settings asset and answers which local hours it permits.
 */
#include "framework/services/notifications/LocalNotificationsSettings.h"

#include "engine/assets/Resources.h"
#include "engine/time/WallClock.h"
#include "framework/core/helpers/Check.h"

namespace VARN {

const LocalNotificationsSettings* LocalNotificationsSettings::Instance() {
  std::string error;
  // Existence is tested first, so a missing asset skips the load; a failed load and a missing
  // asset both reach the same Check as null.
  const auto* settings = engine::Resources::Exists(RESOURCE_PATH)
                             ? engine::Resources::Load<LocalNotificationsSettings>(RESOURCE_PATH,
                                                                                   &error)
                             : nullptr;
  Check::IsNotNull(settings, "Local Notifications Settings is not loaded");
  return settings;
}

bool LocalNotificationsSettings::IsForbidden(int64_t localTicks) const {
  if (!timeLimitEnable) return false;
  constexpr int64_t TICKS_PER_HOUR = engine::WallClock::TICKS_PER_SECOND * 3600;
  int64_t hour = (localTicks / TICKS_PER_HOUR) % 24;
  if (hour < 0) hour += 24;
  // The end hour is exclusive: with limits 8 and 20, 19:59 is allowed and 20:00 is not. Equal
  // limits forbid every hour.
  return hour < timeLimitStart || hour >= timeLimitEnd;
}

bool LocalNotificationsSettings::Validate(std::string& error) const {
  // Start may not exceed end, so an allowed span cannot cross midnight.
  if (timeLimitStart < 0 || timeLimitStart > 24 || timeLimitEnd < 0 || timeLimitEnd > 24 ||
      timeLimitStart > timeLimitEnd) {
    error = "fields timeLimitStart and timeLimitEnd: hours from 0 to 24, start not after end";
    return false;
  }
  return true;
}

}  // namespace VARN
