/*
 * Drives the frame loop and owns the scenes, the component buckets and the deletion queue. A
 * component enters through RegisterComponent, which puts it both in a bucket, for the update
 * phases, and in the pending list, for its one Start. Frame then runs input, starts, fixed steps,
 * updates and rendering in that order, and frees destroyed objects near the end. Removal during a
 * walk leaves a null hole in the bucket, which CompactComponents closes once FlushDestroyed has
 * emptied its queue.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineSystem.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// _previousCurrent reads g_current before the body overwrites it, so engines can nest and the
// destructor can bring back the outer one.
Engine::Engine()
    : _persistent(std::make_unique<Scene>(this, "DontDestroyOnLoad")),
      _active(std::make_unique<Scene>(this, "Untitled")),
      _sceneLoader(std::make_unique<SceneLoader>(*this)),
      _previousCurrent(g_current) {
  g_current = this;
}

Engine::~Engine() {
  // Scenes go first, while the component buckets their components leave are still alive.
  _active.reset();
  _persistent.reset();
  _sceneLoader.reset();
  // The raw pointers are dropped before the owned systems they may point to are freed.
  _systems.clear();
  _ownedSystems.clear();
  if (g_current == this) g_current = _previousCurrent;
}

Engine* Engine::Current() { return g_current; }

void Engine::AddSystem(EngineSystem* system) { _systems.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) { std::erase(_systems, system); }

// The order is asked for once and stored, because UnregisterComponent needs the same key to find
// the bucket again.
void Engine::RegisterComponent(Component* component) {
  component->_order = component->ExecutionOrder();
  auto& bucket = _components[component->_order];
  component->_engine = this;
  component->_registered = true;
  component->_slot = bucket.size();
  bucket.push_back(component);
  _pendingStart.emplace_back(component);
}

void Engine::UnregisterComponent(Component* component) {
  auto it = _components.find(component->_order);
  if (it == _components.end()) return;
  auto& bucket = it->second;
  if (component->_slot < bucket.size() && bucket[component->_slot] == component) {
    // Erasing here would shift later entries under a running ForEachLive and make their slots
    // stale, so the entry is only nulled.
    bucket[component->_slot] = nullptr;
    _componentsHaveHoles = true;
  }
  component->_engine = nullptr;
  component->_registered = false;
}

// Closes the holes and renumbers the slots: [A, null, C] becomes [A, C], and C's slot goes from 2
// to 1.
void Engine::CompactComponents() {
  if (!_componentsHaveHoles) return;
  for (auto& [order, bucket] : _components) {
    std::erase(bucket, nullptr);
    for (size_t i = 0; i < bucket.size(); ++i) bucket[i]->_slot = i;
  }
  _componentsHaveHoles = false;
}

// The queue holds handles instead of pointers, so an object freed earlier with its parent reads as
// null.
void Engine::MarkForDeletion(Object* object) { _pendingDeletion.push_back(object->Handle()); }

template <class F>
void Engine::ForEachLive(F&& f) {
  // The map iterates its keys in ascending order, so lower execution orders run first.
  for (auto& [order, bucket] : _components) {
    // Index loop over the size at entry: components created now join from the next frame.
    size_t count = bucket.size();
    for (size_t i = 0; i < count; ++i) {
      // The entry is read by index each time because a callback may register a component and
      // reallocate the bucket, or null an entry not yet reached.
      Component* c = bucket[i];
      if (c != nullptr && c->_enableCalled && !c->_destroyed) f(c);
    }
  }
}

void Engine::RunStarts() {
  if (_pendingStart.empty()) return;
  // Components registered by a Start wait for the next frame, as they would in a bucket walk.
  auto pending = std::move(_pendingStart);
  _pendingStart.clear();
  // A stable sort keeps registration order among equal execution orders. References that have gone
  // empty count as order 0 and are skipped below.
  std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
    Component* ca = a.Get();
    Component* cb = b.Get();
    return (ca ? ca->ExecutionOrder() : 0) < (cb ? cb->ExecutionOrder() : 0);
  });
  std::vector<Ref<Component>> waiting;
  for (auto& ref : pending) {
    // State is looked up at each turn, since an earlier Start may have destroyed or disabled this
    // component.
    Component* c = ref.Get();
    if (c == nullptr || c->_started) continue;
    if (!c->_enableCalled) {
      waiting.push_back(ref);  // disabled or inactive: starts once it is enabled
      continue;
    }
    c->_started = true;
    c->Start();
  }
  // Those still waiting go ahead of components registered during this pass, which keeps the list
  // in registration order.
  _pendingStart.insert(_pendingStart.begin(), waiting.begin(), waiting.end());
}

// Scale 1 or less gives 8 steps, and scale 2.5 rounds up to 3 and gives 24. The cap of 1000 keeps
// the integer conversion in range.
int Engine::MaxFixedStepsPerFrame() const {
  float scale = std::max(_timeScale, 1.0f);
  return MAX_FIXED_STEPS_PER_FRAME * static_cast<int>(std::ceil(std::min(scale, 1000.0f)));
}

// Spends accumulated game time in equal steps and carries the rest to the next frame. If the step
// were 0.02 s, a frame of 0.05 s would run two steps and carry 0.01.
void Engine::RunFixedSteps() {
  const int maxSteps = MaxFixedStepsPerFrame();
  _fixedAccumulator += _time.deltaTime;
  int steps = 0;
  FrameTime fixed = _time;
  fixed.deltaTime = FrameTime::FIXED_DELTA_TIME;
  // The small tolerance lets a step run when rounding leaves the accumulator just short of a full
  // one.
  while (_fixedAccumulator + 1e-7 >= FrameTime::FIXED_DELTA_TIME && steps < maxSteps) {
    _fixedAccumulator -= FrameTime::FIXED_DELTA_TIME;
    ++steps;
    ForEachLive([&](Component* c) {
      if (c->_started) c->FixedUpdate(fixed);
    });
    for (auto* s : std::vector(_systems)) s->FixedStep(*this, fixed);
  }
  // On reaching the bound the backlog is discarded, so one slow frame does not burden the next.
  if (steps == maxSteps) _fixedAccumulator = 0;
}

void Engine::Frame(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  _time.unscaledDeltaTime = unscaledDelta;
  _time.timeScale = _timeScale;
  // At scale 0.5, a frame of 0.1 s advances game time by 0.05 and unscaled time by 0.1.
  _time.deltaTime = unscaledDelta * _timeScale;
  _time.unscaledTime += unscaledDelta;
  _time.time += _time.deltaTime;
  ++_time.frameCount;

  // Each phase walks a copy of the list, because a callback may add a system, for instance through
  // OwnedSystem. The new system joins from the next phase.
  for (auto* s : std::vector(_systems)) s->PollInput(*this, _time);
  // Starts come before the fixed steps, so Start precedes a component's first FixedUpdate as well
  // as its first Update.
  RunStarts();
  RunFixedSteps();
  ForEachLive([&](Component* c) {
    if (c->_started) c->Update(_time);
  });
  _routines.Advance(_time);
  for (auto* s : std::vector(_systems)) s->UpdateTweens(*this, _time);
  for (auto* s : std::vector(_systems)) s->UpdateAnimators(*this, _time);
  ForEachLive([&](Component* c) {
    if (c->_started) c->LateUpdate(_time);
  });
  for (auto* s : std::vector(_systems)) s->Render(*this, _time);
  FlushDestroyed();
  _sceneLoader->Advance();
  for (auto* s : std::vector(_systems)) s->EndFrame(*this, _time);
}

void Engine::FlushDestroyed() {
  // Destroy callbacks may destroy more; loop until nothing is pending.
  while (!_pendingDeletion.empty()) {
    auto pending = std::move(_pendingDeletion);
    _pendingDeletion.clear();
    // The first pass runs the callbacks of the whole batch before the second frees any of it, so
    // they can still reach other objects in the batch.
    for (auto& handle : pending) {
      Object* object = handle->object;
      if (object == nullptr) continue;
      if (auto* node = dynamic_cast<Node*>(object)) {
        node->RunDestroyCallbacks();
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        component->RunDestroyCallbacks();
      }
    }
    for (auto& handle : pending) {
      Object* object = handle->object;
      // A node or component under a parent freed earlier in this pass is already gone, and its
      // handle says so.
      if (object == nullptr) continue;
      if (auto* node = dynamic_cast<Node*>(object)) {
        node->DetachFromParent();  // the returned owner frees the subtree here
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (Node* owner = component->GetNode()) {
          std::erase_if(owner->_components,
                        [component](const auto& c) { return c.get() == component; });
        }
      }
    }
  }
  CompactComponents();
}

// Climbs to the node directly below the scene root, so for root/A/B a call on B moves A with
// everything under it.
void Engine::DontDestroyOnLoad(Node* node) {
  if (node == nullptr) return;
  while (node->Parent() != nullptr && node->Parent()->Parent() != nullptr) node = node->Parent();
  node->_dontDestroyOnLoad = true;
  if (node->GetScene() == _persistent.get()) return;
  auto owned = node->DetachFromParent();
  if (owned) _persistent->Root()->AdoptChild(std::move(owned));
}

Scene& Engine::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
  // The old root has no parent, so the flush runs its callbacks but does not free it. The
  // assignment below does that, after the callbacks have finished.
  Object::Destroy(_active->Root());
  FlushDestroyed();
  _active = std::move(scene);
  // Runs after the swap, so an Awake that asks for the active scene gets the new one.
  _active->Root()->RefreshSubtree();
  return *_active;
}

Node* Engine::FindNodeWithTag(std::string_view tag) const {
  if (Node* n = _active->FindWithTag(tag)) return n;
  return _persistent->FindWithTag(tag);
}

}  // namespace engine
