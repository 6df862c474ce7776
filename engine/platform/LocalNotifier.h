#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One reminder for the platform to show at a local time.
struct LocalNotification {
  std::string title;
  std::string body;
  int64_t timeTicks = 0;  // local wall-clock ticks
  std::string smallIcon;
  std::string largeIcon;
};

// The platform's local notification service: reminders the system shows while the game is
// away. On a phone the system delivers them even when the game is not running.
class LocalNotifier {
 public:
  virtual ~LocalNotifier() = default;
  virtual void InitializeChannel(const std::string& id, const std::string& name,
                                 const std::string& description) = 0;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAll() = 0;
  virtual void DismissAll() = 0;
  // What is scheduled and not yet delivered, in time order.
  virtual std::vector<LocalNotification> Scheduled() const = 0;
  // Lets a notifier that delivers by itself show what has come due. Main thread.
  virtual void Update(int64_t nowTicks) = 0;

  // The process's notifier; a desktop notifier that keeps its plan in memory unless the app
  // sets another. The caller keeps ownership; null restores the default.
  static LocalNotifier& Current();
  static void SetCurrent(LocalNotifier* notifier);
};

}  // namespace engine
