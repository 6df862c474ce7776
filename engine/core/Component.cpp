/*
 * Drives a component's callbacks from its own flags and its node's state. RefreshState brings the
 * two into step and can be called repeatedly: Awake runs once, then OnEnable and OnDisable
 * alternate. Destruction goes through MarkDestroyed, which hands the component to the engine or,
 * without one, finishes at once.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() {
  if (_engine != nullptr) _engine->UnregisterComponent(this);
}

Engine* Component::GetEngine() const {
  if (_engine != nullptr) return _engine;
  Scene* scene = _node != nullptr ? _node->GetScene() : nullptr;
  return scene != nullptr ? scene->GetEngine() : nullptr;
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  RefreshState();
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyed && _node != nullptr && _node->IsActiveInHierarchy() &&
         _node->IsLive();
}

void Component::RefreshState() {
  if (_destroyed || _node == nullptr) return;
  bool live = _node->IsLive() && _node->IsActiveInHierarchy();
  // Awake does not wait for _enabled, so a disabled component still wakes with its node. The flag
  // is set before the call so that a refresh triggered inside Awake, for example by SetEnabled,
  // does not run it again.
  if (live && !_awoken) {
    _awoken = true;
    if (Engine* engine = GetEngine(); engine != nullptr && !_registered) {
      engine->RegisterComponent(this);
    }
    Awake();
    if (_destroyed) return;
  }
  bool shouldBeEnabled = live && _enabled && _awoken;
  if (shouldBeEnabled && !_enableCalled) {
    _enableCalled = true;
    OnEnable();
  } else if (!shouldBeEnabled && _enableCalled) {
    _enableCalled = false;
    OnDisable();
  }
}

void Component::RunDestroyCallbacks() {
  if (_destroyCallbacksDone) return;
  _destroyCallbacksDone = true;
  if (_enableCalled) {
    _enableCalled = false;
    OnDisable();
  }
  if (_awoken) OnDestroy();
  if (Engine* engine = GetEngine()) engine->GetRoutines().StopAll(this);
}

void Component::MarkDestroyed() {
  _destroyed = true;
  if (Engine* engine = GetEngine()) {
    engine->MarkForDeletion(this);
  } else if (_node != nullptr) {
    // Outside a scene nothing runs it, so it goes at once.
    RunDestroyCallbacks();
    // Erasing the entry destroys this component, so no member may be touched afterwards.
    Node* node = _node;
    std::erase_if(node->_components, [this](const auto& c) { return c.get() == this; });
  }
}

}  // namespace engine
