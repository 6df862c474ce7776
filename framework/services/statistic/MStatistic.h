#pragma once
#include <string>

#include "framework/core/save/SaveComponent.h"
#include "framework/services/statistic/IStatistic.h"
#include "framework/services/statistic/StatisticState.h"

namespace VARN {

// Sessions, the first launch and the "game_time" watch of the timer service; written on every
// save, also while saving is otherwise switched off.
class MStatistic : public SaveComponent<StatisticState>, public IStatistic {
 public:
  static constexpr const char* COMPONENT_NAME = "game_statistic";
  static constexpr const char* WATCH_GAME_TIME = "game_time";

  // Loads the record and counts this session.
  void Init();
  // Takes part in restarts and makes sure the game-time watch runs.
  void Start();

  int Session() const override { return State.SessionCount; }
  int DaysInGame() const override;
  void HandleTutorialStep(int, const std::string&) override {}
  void SetEnvironmentArgs(std::map<std::string, std::string>& args) const override;
  int64_t FirstLaunch() const { return State.FirstLaunchTimestamp; }

  std::string ComponentName() const override { return COMPONENT_NAME; }
  StatisticState CreateDefaultState() override;
  bool SaveAlways() const override { return true; }
  void ResetStateComponent() override;

 protected:
  bool AcceptLoadedState(const StatisticState& state, std::string& why) override;

 private:
  static void EnsureWatch();
};

}  // namespace VARN
