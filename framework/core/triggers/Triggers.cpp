/*
 * Keeps one handler list per group in a function-local static and calls handlers directly, in
 * registration order.
 */
#include "framework/core/triggers/Triggers.h"

#include <algorithm>

namespace VARN {

std::array<std::vector<TriggerHandler>, 4>& Triggers::Subscribes() {
  static std::array<std::vector<TriggerHandler>, 4> subscribes;
  return subscribes;
}

void Triggers::Register(TriggerGroup group, TriggerHandler handler) {
  Subscribes()[static_cast<size_t>(group)].push_back(std::move(handler));
}

void Triggers::Unregister(TriggerGroup group, const TriggerHandler& handler) {
  auto& list = Subscribes()[static_cast<size_t>(group)];
  auto it = std::find(list.rbegin(), list.rend(), handler);
  // base() points one element past the match, hence the step: a match at index 2 has base 3, and
  // next brings it to 2.
  if (it != list.rend()) list.erase(std::next(it).base());
}

void Triggers::Process(Trigger trigger, TriggerGroup group, const TriggerArgs& args) {
  // Copies: a handler may register or unregister while the step runs.
  auto step = Subscribes()[static_cast<size_t>(group)];
  for (const auto& handler : step) handler(trigger, args);
  // Otherwise the All handlers would get a trigger sent to All twice.
  if (group == TriggerGroup::All) return;
  // Copied only now, so an All handler added during the first step still gets this trigger.
  auto all = Subscribes()[static_cast<size_t>(TriggerGroup::All)];
  for (const auto& handler : all) handler(trigger, args);
}

size_t Triggers::HandlerCount(TriggerGroup group) {
  return Subscribes()[static_cast<size_t>(group)].size();
}

}  // namespace VARN
