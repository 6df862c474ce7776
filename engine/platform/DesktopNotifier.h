#pragma once
#include <filesystem>
#include <vector>

#include "engine/platform/LocalNotifier.h"

namespace engine {

// Reminders on a desktop: the plan is written to a file (so a player or a test can see it) and,
// while the game runs minimised and the desktop has a notification service, each reminder is
// shown through it when it comes due. A reminder whose time has passed is dropped, never shown
// late in a batch.
class DesktopNotifier : public LocalNotifier {
 public:
  ~DesktopNotifier() override;

  // Where the plan is written; empty keeps it in memory only.
  void SetScheduleFile(std::filesystem::path file);
  // Shows due reminders through the desktop's notification service when one answers.
  void EnableDesktopService(const std::string& appName);

  void InitializeChannel(const std::string& id, const std::string& name,
                         const std::string& description) override;
  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  void DismissAll() override;
  std::vector<LocalNotification> Scheduled() const override { return _scheduled; }
  void Update(int64_t nowTicks) override;

 private:
  void Write() const;
  void Show(const LocalNotification& notification);

  std::filesystem::path _file;
  std::vector<LocalNotification> _scheduled;
  bool _service = false;
  std::vector<void*> _shown;  // the desktop service's notifications still on screen
};

}  // namespace engine
