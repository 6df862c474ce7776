#pragma once
#include <memory>
#include <vector>

#include "framework/core/save/SaveComponent.h"
#include "framework/core/time/ITimeManager.h"
#include "framework/core/time/TimeData.h"

namespace VARN {

// The timer service, saved under "time". Timers advance by the nominal custom period per tick;
// global timers also take the wall-clock time the game spent closed or without focus.
class TimeManager : public SaveComponent<TimeState>, public ITimeManager {
 public:
  ~TimeManager() override;

  // Loads the persisted timers and applies the offline time; then Start subscribes.
  void Init();
  void Start();

  engine::Event<const std::string&>& OnEventEnd() override { return _onEventEnd; }
  bool RegisterEvent(const std::string& ID, int64_t seconds, bool isGlobalTime,
                     bool isSave) override;
  void UnRegisterEvent(const std::string& ID, bool isForceRemove) override;
  bool IsExistEvent(const std::string& ID) const override;
  int64_t GetRemainingTimeEvent(const std::string& ID) const override;
  bool SetPauseEvent(const std::string& ID, bool isPause) override;
  bool IsPauseEvent(const std::string& ID) const override;
  bool RegisterWatch(const std::string& ID, bool isGlobalTime, bool isSave) override;
  void UnRegisterWatch(const std::string& ID) override;
  bool IsExistWatch(const std::string& ID) const override;
  int64_t GetLastTimeWatch(const std::string& ID) const override;
  bool SetPauseWatch(const std::string& ID, bool isPause) override;
  bool IsPauseWatch(const std::string& ID) const override;

  std::string ComponentName() const override { return "time"; }
  TimeState CreateDefaultState() override;
  void PrepareForSave() override;
  void PrepareClearComponent() override;

  // The tick, on every custom period.
  void CheckTime(float period);
  void OnFocusLost();
  void OnFocusRecieve();

 protected:
  bool AcceptLoadedState(const TimeState& state, std::string& why) override;

 private:
  using Entry = std::shared_ptr<TimeData>;
  static Entry Restore(const TimeData& saved);
  void ApplyOfflineSeconds(std::vector<Entry>& entries, double seconds, bool countDown);
  double OfflineSeconds() const;
  // The entry queries act on: the first with the ID that is not waiting for removal, so a
  // re-registered event answers for itself during the tick it shares with the old one.
  TimeData* FindEvent(const std::string& ID) const;
  TimeData* FindWatch(const std::string& ID) const;
  void SyncPersisted();
  // Stamps the record with now, or keeps the stored stamp when it is later (a clock set back);
  // while away, first pays the global timers the time since the last stamp.
  void StampNow();

  std::vector<Entry> _events;
  std::vector<Entry> _watches;
  // The persisted lists: loaded copies at first, then the live entries that are saved.
  std::vector<Entry> _persistedEvents;
  std::vector<Entry> _persistedWatches;
  engine::Event<const std::string&> _onEventEnd;
  bool _tickSubscribed = false;
  bool _focusSubscribed = false;
  // Between a focus loss this service saw and the return.
  bool _away = false;
};

}  // namespace VARN
