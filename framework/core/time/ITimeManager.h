#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace VARN {

// Named timers on global time (which runs on while the game is closed) or game time.
class ITimeManager {
 public:
  virtual ~ITimeManager() = default;
  // Announces the ID of an event that has run out, on every tick until it is unregistered.
  virtual engine::Event<const std::string&>& OnEventEnd() = 0;
  virtual bool RegisterEvent(const std::string& ID, int64_t seconds, bool isGlobalTime,
                             bool isSave) = 0;
  virtual void UnRegisterEvent(const std::string& ID, bool isForceRemove) = 0;
  virtual bool IsExistEvent(const std::string& ID) const = 0;
  virtual int64_t GetRemainingTimeEvent(const std::string& ID) const = 0;
  virtual bool SetPauseEvent(const std::string& ID, bool isPause) = 0;
  virtual bool IsPauseEvent(const std::string& ID) const = 0;
  virtual bool RegisterWatch(const std::string& ID, bool isGlobalTime, bool isSave) = 0;
  virtual void UnRegisterWatch(const std::string& ID) = 0;
  virtual bool IsExistWatch(const std::string& ID) const = 0;
  virtual int64_t GetLastTimeWatch(const std::string& ID) const = 0;
  virtual bool SetPauseWatch(const std::string& ID, bool isPause) = 0;
  virtual bool IsPauseWatch(const std::string& ID) const = 0;
};

}  // namespace VARN
