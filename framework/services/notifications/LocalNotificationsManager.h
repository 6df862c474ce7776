#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/LocalNotifier.h"

namespace VARN {

class LocalNotificationsSettings;

// Brings players back: on every loss of focus it plans reminders for the rest of the day and
// the next seven days at 8:00, 14:00 and 20:00 (within the allowed hours), and removes them all
// when the game returns.
class LocalNotificationsManager : public engine::Component {
 public:
  static constexpr int HOURS[] = {8, 14, 20};
  static constexpr int DAYS_AHEAD = 7;
  static constexpr const char* TEXT_KEY = "str_notification_text_";
  static constexpr const char* FULL_KEY = "str_notification_full";

  std::string TypeName() const override { return "LocalNotificationsManager"; }

  // The moment the offline income will reach its cap if the player stays away, when the game
  // knows one; its reminder takes the place of the planned one nearest to it.
  std::function<std::optional<int64_t>()> CapReachedAt;

  // Schedules `descriptionID` at today's local midnight plus `seconds`.
  void Create(const std::string& descriptionID, int64_t seconds);
  // The reminder plan for a loss of focus at local time `now`: times and text keys.
  struct Planned {
    int64_t timeTicks;
    std::string key;
  };
  std::vector<Planned> Plan(int64_t now) const;

 protected:
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void OnFocusLost();
  void OnFocusRecieve();
  void Schedule(const std::string& title, const std::string& descriptionID, int64_t time);
  static bool NotificationsOn();

  const LocalNotificationsSettings* _settings = nullptr;
  bool _subscribed = false;
};

}  // namespace VARN
