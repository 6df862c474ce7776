#pragma once
#include <memory>

namespace engine {

class Object;

// Shared by an object and every Ref to it; the object clears it when it is deleted.
struct ObjectHandle {
  Object* object = nullptr;
};

// Base of nodes and components: identity for weak references and the destroyed mark.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }
  // True from Destroy() on; the object itself stays until the end of the frame.
  bool IsDestroyed() const { return _destroyed; }

  // Marks the object (a node with its subtree, or one component) for deletion at the end of
  // the frame. Safe to call twice and on null.
  static void Destroy(Object* object);

 protected:
  friend class Engine;
  friend class Node;
  virtual void MarkDestroyed() = 0;
  bool _destroyed = false;

 private:
  std::shared_ptr<ObjectHandle> _handle;
};

// A weak reference: reads empty once the object is destroyed (marked) or deleted.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit on purpose, like assigning a pointer
    if (object != nullptr) {
      _handle = object->Handle();
      _cached = object;
    }
  }

  T* Get() const {
    if (!_handle || _handle->object == nullptr || _handle->object->IsDestroyed()) return nullptr;
    return _cached;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    _handle.reset();
    _cached = nullptr;
  }

 private:
  std::shared_ptr<ObjectHandle> _handle;
  // Kept beside the handle because T may be an interface at another offset than Object.
  T* _cached = nullptr;
};

}  // namespace engine
