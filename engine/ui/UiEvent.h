#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Operations.h"
#include "engine/assets/Template.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace engine {

// A listener written in a template: an operation (see Operations) called on a node of the
// same template, on the component of type `component` or, when that is empty, on every
// component of the node that offers it.
struct PersistentCall {
  Ref<Node> target;
  std::string component;
  std::string method;
  Operations::Arg argument;  // none: the event's own value, if it has one
};

// The listeners of a control's event (a button's click, a slider's value). The template's
// listeners are kept apart from those added at run time: RemoveAllListeners removes only the
// run-time ones, so code can replace its own hooks without losing what the template wired.
// Invoke runs the template's listeners first, then the run-time ones, on a snapshot.
template <class... Args>
class UiEvent {
 public:
  using Listener = Delegate<Args...>;

  std::vector<PersistentCall> persistent;

  void AddListener(Listener listener) { _runtime.Add(std::move(listener)); }
  template <class C>
  void AddListener(C* owner, void (C::*method)(Args...)) {
    _runtime.Add(owner, method);
  }
  void RemoveListener(const Listener& listener) { _runtime.Remove(listener); }
  template <class C>
  void RemoveListener(C* owner, void (C::*method)(Args...)) {
    _runtime.Remove(owner, method);
  }
  void RemoveAllListeners() { _runtime.Clear(); }

  size_t PersistentCount() const { return persistent.size(); }
  size_t RuntimeCount() const { return _runtime.Count(); }

  void Invoke(Args... args) {
    auto calls = persistent;
    for (const PersistentCall& call : calls) {
      Node* node = call.target.Get();
      if (node == nullptr) continue;
      Operations::Arg arg = call.argument;
      if constexpr (sizeof...(Args) == 1) {
        if (std::holds_alternative<std::monostate>(arg)) arg = ToArg(args...);
      }
      Operations::Invoke(*node, call.method, arg, call.component);
    }
    _runtime.Invoke(args...);
  }

 private:
  template <class A>
  static Operations::Arg ToArg(const A& value) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                  std::is_same_v<A, std::string>) {
      return value;
    } else {
      return std::monostate{};
    }
  }
  Event<Args...> _runtime;
};

bool ReadPersistentCalls(const Json& json, std::vector<PersistentCall>& calls, JsonReader& reader,
                         const std::string& path);

// In templates a list of {"target": node path, "method": name, "component": type (optional),
// "argument": value (optional)}.
template <class... Args>
struct JsonCodec<UiEvent<Args...>> {
  static Json Write(const UiEvent<Args...>& e) { return Json::array(); }
  static bool Read(const Json& json, UiEvent<Args...>& e, JsonReader& reader,
                   const std::string& path) {
    return ReadPersistentCalls(json, e.persistent, reader, path);
  }
};

}  // namespace engine
