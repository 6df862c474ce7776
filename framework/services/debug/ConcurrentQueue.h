#pragma once
#include <deque>
#include <mutex>

namespace VARN {

// A first-in first-out queue that any thread may fill and one thread drains; every operation
// holds the one lock for its whole length.
template <class T>
class ConcurrentQueue {
 public:
  void Enqueue(T item) {
    std::lock_guard lock(_lock);
    _items.push_back(std::move(item));
  }
  // False, with `item` reset, when the queue is empty.
  bool TryDequeue(T& item) {
    std::lock_guard lock(_lock);
    if (_items.empty()) {
      item = T{};
      return false;
    }
    item = std::move(_items.front());
    _items.pop_front();
    return true;
  }

 private:
  std::mutex _lock;
  std::deque<T> _items;
};

}  // namespace VARN
