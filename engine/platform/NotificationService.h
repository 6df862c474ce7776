#pragma once
#include <string>

namespace engine {

// The platform's local notification service, as far as the settings need it: whether the
// player lets the application (or one of its channels) show notifications. A desktop always
// allows them; tests block them to play the case of a phone that does not.
class NotificationService {
 public:
  // Sets up the platform side (channels on Android); safe to call more than once.
  static void Initialize();
  static bool AreNotificationsEnabled();
  static bool AreNotificationsEnabled(const std::string& channelId);
  static void SetBlockedForTest(bool blocked);
};

}  // namespace engine
