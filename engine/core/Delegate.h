#pragma once
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>

namespace engine {

// A callable that knows its owner and its operation, so that a delegate built again from the
// same owner and operation compares equal to the one that was subscribed.
template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  template <class C>
  static Delegate Bind(C* owner, void (C::*method)(Args...)) {
    Delegate d;
    d._owner = owner;
    d._type = &typeid(C);
    static_assert(sizeof(method) <= sizeof(d._key), "member pointer too large");
    std::memcpy(d._key.data(), &method, sizeof(method));
    d._function = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
    return d;
  }

  // For a lambda: the tag stands for the operation (any address unique to it, such as a
  // static variable or a member of the owner).
  static Delegate Make(const void* owner, const void* tag, std::function<void(Args...)> function) {
    Delegate d;
    d._owner = owner;
    d._type = nullptr;
    std::memcpy(d._key.data(), &tag, sizeof(tag));
    d._function = std::move(function);
    return d;
  }

  void operator()(Args... args) const {
    if (_function) _function(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(_function); }
  const void* Owner() const { return _owner; }

  bool operator==(const Delegate& other) const {
    return _owner == other._owner && _type == other._type && _key == other._key;
  }

 private:
  const void* _owner = nullptr;
  const std::type_info* _type = nullptr;
  std::array<std::byte, 2 * sizeof(void*)> _key{};
  std::function<void(Args...)> _function;
};

}  // namespace engine
