#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/root/VARNBehaviour.h"
#include "game/tutorial/events/ViewEvent.h"

namespace FENK::Tutorial {

// The hub's queue of screen-taking events: one runs at a time, the waiting one with the
// smallest priority next (the earliest among equals). Created paused; the hub lets it run once
// its opening is over.
class QueueViewEvents : public VARN::VARNBehaviour {
 public:
  QueueViewEvents();
  ~QueueViewEvents() override;
  std::string TypeName() const override { return "QueueViewEvents"; }

  // The hub's queue; null before it is created and after it is destroyed.
  static QueueViewEvents* Instance() { return _instance; }

  void AddEvent(std::shared_ptr<ViewEvent> viewEvent);
  // Force-ends the running event and forgets every waiting one; raises nothing.
  void Clear();

  bool Paused = true;
  bool IsEmpty() const { return _queue.empty() && _current == nullptr; }
  const ViewEvent* Current() const { return _current.get(); }
  size_t Waiting() const { return _queue.size(); }

 protected:
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  static QueueViewEvents* _instance;
  std::vector<std::pair<int32_t, std::shared_ptr<ViewEvent>>> _queue;
  std::shared_ptr<ViewEvent> _current;
  // The current event waits out its delay before it is performed.
  bool _performed = true;
  uint64_t _takenFrame = 0;
  double _performAt = 0;
};

}  // namespace FENK::Tutorial
