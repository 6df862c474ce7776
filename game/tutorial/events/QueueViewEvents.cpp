#include "game/tutorial/events/QueueViewEvents.h"

#include <algorithm>

#include "framework/core/root/Varn.h"
#include "framework/core/triggers/Triggers.h"

namespace FENK::Tutorial {

QueueViewEvents* QueueViewEvents::_instance = nullptr;

QueueViewEvents::QueueViewEvents() { _instance = this; }

QueueViewEvents::~QueueViewEvents() {
  if (_instance == this) _instance = nullptr;
}

void QueueViewEvents::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void QueueViewEvents::AddEvent(std::shared_ptr<ViewEvent> viewEvent) {
  if (viewEvent == nullptr) return;
  VARN::Varn::Log("Adding event " + viewEvent->Name);
  const std::string name = viewEvent->Name;
  _queue.emplace_back(viewEvent->Priority, std::move(viewEvent));
  VARN::Triggers::Process(VARN::Trigger::ViewEventAdded, VARN::TriggerGroup::View, name);
}

void QueueViewEvents::Clear() {
  if (_current != nullptr) {
    // Dropped before ForceEnd runs, so an event that adds a follow-up from there cannot be
    // mistaken for the one being ended.
    std::shared_ptr<ViewEvent> ended = std::move(_current);
    _current = nullptr;
    _performed = true;
    ended->ForceEnd();
  }
  _queue.clear();
}

void QueueViewEvents::Update(const engine::FrameTime& time) {
  if (_current != nullptr && !_performed) {
    // The wait counts game time and never ends in the frame the event was taken: a performer
    // may change the queue, which must not happen while it is being picked from.
    if (time.frameCount == _takenFrame || time.time < _performAt) return;
    _performed = true;
    std::shared_ptr<ViewEvent> event = _current;
    event->Perform();
    return;
  }
  if (_current != nullptr) {
    if (!_current->IsFinish) return;
    VARN::Varn::Log("Ended event " + _current->Name);
    _current = nullptr;
    if (_queue.empty()) {
      VARN::Triggers::Process(VARN::Trigger::QueueViewEventsEnded, VARN::TriggerGroup::View, "");
      // A listener may have started something of its own meanwhile.
      if (_current != nullptr) return;
    }
  }
  if (_queue.empty() || Paused) return;
  size_t pick = 0;
  for (size_t i = 1; i < _queue.size(); ++i)
    if (_queue[i].first < _queue[pick].first) pick = i;
  _current = std::move(_queue[pick].second);
  _queue.erase(_queue.begin() + static_cast<std::ptrdiff_t>(pick));
  _performed = false;
  _takenFrame = time.frameCount;
  _performAt = time.time + std::max(0.0f, _current->Delay);
  VARN::Varn::Log("Executing event " + _current->Name);
}

}  // namespace FENK::Tutorial
