#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// A multicast event. A subscriber is removed by an equal delegate (same owner and operation);
// removal takes the last matching entry, and a delegate added twice runs twice.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  void Add(Handler handler) { _handlers.push_back(std::move(handler)); }
  template <class C>
  void Add(C* owner, void (C::*method)(Args...)) {
    Add(Handler::Bind(owner, method));
  }

  void Remove(const Handler& handler) {
    auto it = std::find(_handlers.rbegin(), _handlers.rend(), handler);
    if (it != _handlers.rend()) _handlers.erase(std::next(it).base());
  }
  template <class C>
  void Remove(C* owner, void (C::*method)(Args...)) {
    Remove(Handler::Bind(owner, method));
  }
  // Removes every handler whose owner is `owner`.
  void RemoveOwner(const void* owner) {
    std::erase_if(_handlers, [owner](const Handler& h) { return h.Owner() == owner; });
  }

  // Delivered on a snapshot: handlers added or removed by a handler take part next time.
  void Invoke(Args... args) const {
    if (_handlers.empty()) return;
    auto snapshot = _handlers;
    for (const auto& handler : snapshot) handler(args...);
  }

  bool HasSubscribers() const { return !_handlers.empty(); }
  size_t Count() const { return _handlers.size(); }
  void Clear() { _handlers.clear(); }

 private:
  std::vector<Handler> _handlers;
};

}  // namespace engine
