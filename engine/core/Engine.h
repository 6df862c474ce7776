#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/routines/Routines.h"
#include "engine/time/FrameTime.h"

namespace engine {

class EngineSystem;
class SceneLoader;

// The frame loop and the owner of the scenes. One engine is current per process (tests make
// their own); components reach it through their node.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // One frame of `unscaledDelta` seconds: input, fixed steps, start, update, routines and
  // tweens, animators, late update, render, deletion of destroyed objects, scene loading.
  void Frame(float unscaledDelta);

  const FrameTime& Time() const { return _time; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  // Bounds the fixed steps one frame may run, so a long frame does not spiral.
  static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
  // The bound at the current time scale: a sped-up game runs its fixed steps too, instead of
  // dropping the game time the bound would cut off.
  int MaxFixedStepsPerFrame() const;

  Scene& ActiveScene() { return *_active; }
  Scene& PersistentScene() { return *_persistent; }
  // Moves a top-level node of the active scene into the persistent scene.
  void DontDestroyOnLoad(Node* node);
  // Replaces the active scene at once; the old one's nodes are destroyed.
  Scene& ReplaceActiveScene(std::unique_ptr<Scene> scene);
  // Searches the active scene, then the persistent one.
  Node* FindNodeWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    if (auto* t = _active->FindComponent<T>(includeInactive)) return t;
    return _persistent->FindComponent<T>(includeInactive);
  }

  Routines& GetRoutines() { return _routines; }
  SceneLoader& Scenes() { return *_sceneLoader; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // A system that lives as long as this engine, made and added on first use (collision,
  // navigation). It outlives the scenes, so components may still reach it while destroyed.
  template <class T>
  T& OwnedSystem() {
    auto it = _ownedSystems.find(typeid(T));
    if (it == _ownedSystems.end()) {
      it = _ownedSystems.emplace(typeid(T), std::make_unique<T>()).first;
      AddSystem(it->second.get());
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindOwnedSystem() const {
    auto it = _ownedSystems.find(typeid(T));
    return it == _ownedSystems.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Deletes everything marked destroyed now (also run at the end of each frame).
  void FlushDestroyed();
  bool QuitRequested() const { return _quitRequested; }
  void RequestQuit() { _quitRequested = true; }

  // Registration of live components, kept sorted by execution order.
  void RegisterComponent(Component* component);
  void UnregisterComponent(Component* component);
  void MarkForDeletion(Object* object);

 private:
  void RunFixedSteps();
  void RunStarts();
  template <class F>
  void ForEachLive(F&& f);
  void CompactComponents();

  FrameTime _time;
  float _timeScale = 1.0f;
  double _fixedAccumulator = 0;
  bool _quitRequested = false;
  std::unique_ptr<Scene> _persistent;
  std::unique_ptr<Scene> _active;
  // Buckets by execution order; a removed component leaves a null hole until compaction.
  std::map<int, std::vector<Component*>> _components;
  bool _componentsHaveHoles = false;
  std::vector<std::shared_ptr<ObjectHandle>> _pendingDeletion;
  // Registered components that have not started; kept apart so a frame does not walk every
  // live component to find the few that need Start.
  std::vector<Ref<Component>> _pendingStart;
  std::vector<EngineSystem*> _systems;
  std::map<std::type_index, std::unique_ptr<EngineSystem>> _ownedSystems;
  Routines _routines;
  std::unique_ptr<SceneLoader> _sceneLoader;
  Engine* _previousCurrent = nullptr;
};

}  // namespace engine
