#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/time/FrameTime.h"

namespace engine {

class Node;
class Engine;

// Base of every behaviour on a node. Lifecycle: Awake once when its node first becomes live,
// OnEnable/OnDisable as it becomes active and enabled or stops being so, Start once before its
// first Update, Update/FixedUpdate/LateUpdate while active and enabled, OnDestroy once before
// deletion at the end of the frame.
class Component : public Object {
 public:
  ~Component() override;

  Node* GetNode() const { return _node; }
  Engine* GetEngine() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return _started; }

  // Lower runs earlier among the components of a frame phase.
  virtual int ExecutionOrder() const { return 0; }
  // Registered type name, used by templates and diagnostics.
  virtual std::string TypeName() const { return "Component"; }

 protected:
  friend class Node;
  friend class Engine;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(const FrameTime&) {}
  virtual void FixedUpdate(const FrameTime&) {}
  virtual void LateUpdate(const FrameTime&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  void MarkDestroyed() override;

 private:
  void RefreshState();  // runs Awake/OnEnable/OnDisable as the node's state now demands
  void RunDestroyCallbacks();
  Node* _node = nullptr;
  Engine* _engine = nullptr;  // set while registered for the frame phases
  size_t _slot = 0;           // index in the engine's bucket for its execution order
  // The bucket it was registered in: the destructor cannot ask ExecutionOrder(), which is
  // virtual and answers the base's 0 by then.
  int _order = 0;
  bool _destroyCallbacksDone = false;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableCalled = false;
  bool _started = false;
  bool _registered = false;
};

}  // namespace engine
