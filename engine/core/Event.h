#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// A multicast event. A subscriber is removed by an equal delegate (same owner and operation);
// removal takes the last matching entry, and a delegate added twice runs twice.
//
// Delivery runs on a snapshot of the list: a handler added during a delivery first runs at the
// next one. A handler removed during a delivery (by an earlier handler, say one that destroys
// the object the later handler belongs to) is skipped for the rest of it, so a delivery never
// calls into an owner that has left.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  void Add(Handler handler) { _entries.push_back({std::move(handler), ++_nextId}); }
  template <class C>
  void Add(C* owner, void (C::*method)(Args...)) {
    Add(Handler::Bind(owner, method));
  }

  void Remove(const Handler& handler) {
    auto it = std::find_if(_entries.rbegin(), _entries.rend(),
                           [&](const Entry& e) { return e.handler == handler; });
    if (it == _entries.rend()) return;
    MarkRemoved(it->id);
    _entries.erase(std::next(it).base());
  }
  template <class C>
  void Remove(C* owner, void (C::*method)(Args...)) {
    Remove(Handler::Bind(owner, method));
  }
  // Removes every handler whose owner is `owner`.
  void RemoveOwner(const void* owner) {
    std::erase_if(_entries, [&](const Entry& e) {
      if (e.handler.Owner() != owner) return false;
      MarkRemoved(e.id);
      return true;
    });
  }

  void Invoke(Args... args) const {
    if (_entries.empty()) return;
    auto snapshot = _entries;
    ++_delivering;
    for (const Entry& entry : snapshot) {
      if (!_removed.empty() &&
          std::find(_removed.begin(), _removed.end(), entry.id) != _removed.end())
        continue;
      entry.handler(args...);
    }
    if (--_delivering == 0) _removed.clear();
  }

  bool HasSubscribers() const { return !_entries.empty(); }
  size_t Count() const { return _entries.size(); }
  void Clear() {
    for (const Entry& e : _entries) MarkRemoved(e.id);
    _entries.clear();
  }

 private:
  struct Entry {
    Handler handler;
    uint64_t id;
  };
  void MarkRemoved(uint64_t id) {
    if (_delivering > 0) _removed.push_back(id);
  }

  std::vector<Entry> _entries;
  uint64_t _nextId = 0;
  // Entries removed while a delivery runs; only kept then, so the usual case costs nothing.
  mutable int _delivering = 0;
  mutable std::vector<uint64_t> _removed;
};

}  // namespace engine
