#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/core/triggers/Trigger.h"
#include "framework/core/triggers/TriggerGroup.h"

namespace VARN {

// Every trigger carries one argument: an id, a window name or an empty string.
using TriggerArgs = std::vector<std::string>;
using TriggerHandler = engine::Delegate<Trigger, const TriggerArgs&>;

// The process-wide event bus. It outlives scenes, so every listener must unregister itself.
// Main thread only.
class Triggers {
 public:
  static void Register(TriggerGroup group, TriggerHandler handler);
  template <class C>
  static void Register(TriggerGroup group, C* owner,
                       void (C::*method)(Trigger, const TriggerArgs&)) {
    Register(group, TriggerHandler::Bind(owner, method));
  }
  // Removes the last equal handler; nothing happens when there is none.
  static void Unregister(TriggerGroup group, const TriggerHandler& handler);
  template <class C>
  static void Unregister(TriggerGroup group, C* owner,
                         void (C::*method)(Trigger, const TriggerArgs&)) {
    Unregister(group, TriggerHandler::Bind(owner, method));
  }
  // Delivers to the group's handlers, then (unless the group is All) to the All handlers. Each
  // step works on the list as it stood when the step began.
  static void Process(Trigger trigger, TriggerGroup group, const TriggerArgs& args);
  static void Process(Trigger trigger, TriggerGroup group, const std::string& arg = "") {
    Process(trigger, group, TriggerArgs{arg});
  }
  static size_t HandlerCount(TriggerGroup group);

 private:
  static std::array<std::vector<TriggerHandler>, 4>& Subscribes();
};

}  // namespace VARN
