#pragma once
#include <map>
#include <string>

namespace VARN {

// How long and how often the game has been played.
class IStatistic {
 public:
  virtual ~IStatistic() = default;
  virtual int Session() const = 0;
  // Local calendar days since the first launch (0 on the day of the first launch).
  virtual int DaysInGame() const = 0;
  virtual void HandleTutorialStep(int stepIdx, const std::string& name) = 0;
  // Adds "time": the whole seconds of game time played, -1 without the watch.
  virtual void SetEnvironmentArgs(std::map<std::string, std::string>& args) const = 0;
};

}  // namespace VARN
