/*
 * Runs a controller asset as a state machine on one node. Advance does a whole step: it enters the
 * default state if none is playing, takes at most one transition, moves the time on, applies the
 * clip's pose and then fires the events passed. Play and TryTransition both go through Enter,
 * which picks the clip, finds the target nodes and raises the entry count that FireEvents watches.
 * The parameter setters only store a value; transitions read it in the next Advance.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Operations.h"
#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
const std::string NO_STATE;
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Mode;
}  // namespace

Animator::~Animator() {
  if (_system) _system->RemoveAnimator(this);
}

void Animator::OnEnable() {
  if (_system == nullptr && AnimationSystem::Current() != nullptr)
    AnimationSystem::Current()->AddAnimator(this);
}

void Animator::OnDisable() {
  if (_system) _system->RemoveAnimator(this);
}

// Loads on first use and sizes the parameter and clip vectors to the asset, so an index found in
// the controller is valid in them too. After a failure it returns null without trying again until
// SetController clears the flag.
const AnimatorController* Animator::Controller() {
  if (_controller || _loadFailed) return _controller;
  if (controller.empty()) {
    _loadFailed = true;
    Log::Error("Animator on \"" + (GetNode() ? GetNode()->Name() : std::string("?")) +
               "\": no controller set");
    return nullptr;
  }
  std::string error;
  _controller = Resources::Load<AnimatorController>(controller, &error);
  if (_controller == nullptr) {
    _loadFailed = true;  // logged by Resources with the path; not retried every frame
    return nullptr;
  }
  _values.clear();
  for (auto& p : _controller->parameters) _values.push_back(p.defaultValue);
  _clips.assign(_controller->states.size(), nullptr);
  _clipLoaded.assign(_controller->states.size(), false);
  return _controller;
}

bool Animator::Ready() { return Controller() != nullptr; }

// Parameter values and cached clips are not reset here; Controller rebuilds them when the new
// asset loads. With _state at -1 the next Advance enters the default state.
void Animator::SetController(const std::string& path) {
  controller = path;
  _controller = nullptr;
  _loadFailed = false;
  _state = -1;
  _clip = nullptr;
  _targets.clear();
}

// Gives the parameter's index, or -1 with a warning when the name is unknown or has another type.
// The type travels as an int because the header only forward-declares AnimatorController and so
// cannot name its nested enum.
int Animator::Parameter(const std::string& name, int type) {
  if (!Ready()) return -1;
  int index = _controller->FindParameter(name);
  if (index < 0 || static_cast<int>(_controller->parameters[index].type) != type) {
    Log::Warning("Animator \"" + controller + "\": no " +
                 (type == 0   ? "bool"
                  : type == 1 ? "int"
                              : "trigger") +
                 " parameter \"" + name + "\"");
    return -1;
  }
  return index;
}

bool Animator::HasParameter(const std::string& name) {
  return Ready() && _controller->FindParameter(name) >= 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = Parameter(name, static_cast<int>(Type::Bool));
  if (i >= 0) _values[i] = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) {
  int i = Parameter(name, static_cast<int>(Type::Bool));
  return i >= 0 && _values[i] != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  int i = Parameter(name, static_cast<int>(Type::Int));
  if (i >= 0) _values[i] = value;
}
int Animator::GetInteger(const std::string& name) {
  int i = Parameter(name, static_cast<int>(Type::Int));
  return i >= 0 ? _values[i] : 0;
}
void Animator::SetTrigger(const std::string& name) {
  int i = Parameter(name, static_cast<int>(Type::Trigger));
  if (i >= 0) _values[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  int i = Parameter(name, static_cast<int>(Type::Trigger));
  if (i >= 0) _values[i] = 0;
}

bool Animator::HasState(const std::string& state) {
  return Ready() && _controller->FindState(state) >= 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!Ready()) return;
  int index = _controller->FindState(state);
  if (index < 0) {
    Log::Error("Animator \"" + controller + "\": no state \"" + state + "\"");
    return;
  }
  // No check against the playing state, so playing it again restarts it.
  Enter(index, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
  if (_controller == nullptr || _state < 0) return NO_STATE;
  return _controller->states[_state].name;
}

float Animator::ClipLength() const { return _clip ? _clip->length : 0.0f; }

// A state with no clip or an empty one counts as finished (1), so an exit time of up to 1 does not
// block leaving it.
float Animator::NormalizedTime() const {
  float length = ClipLength();
  if (length <= 0) return _state >= 0 ? 1.0f : 0.0f;
  return _time / length;
}

// Needs a loaded controller, a valid state index and, for a clip with curves, a node.
void Animator::Enter(int state, float normalizedTime) {
  _state = state;
  ++_entries;
  if (!_clipLoaded[state]) {
    // Set before the load, so a clip that cannot be loaded is tried once and stays null.
    _clipLoaded[state] = true;
    const std::string& path = _controller->states[state].clipPath;
    if (!path.empty()) _clips[state] = Resources::Load<AnimationClip>(path);  // failure logged
  }
  _clip = _clips[state];
  _targets.clear();
  if (_clip) {
    for (auto& curve : _clip->curves) {
      Node* target = curve.path.empty() ? GetNode() : GetNode()->Find(curve.path);
      if (target == nullptr)
        Log::Warning("Animator \"" + controller + "\", clip \"" +
                     _controller->states[state].clipPath + "\": no node at \"" + curve.path +
                     "\" under \"" + GetNode()->Name() + "\"");
      // Missing nodes are stored too, to keep _targets index for index with the clip's curves.
      _targets.emplace_back(target);
    }
  }
  _time = normalizedTime * ClipLength();
  _fresh = true;
}

// Transitions are tried in the controller's order and the first that passes wins. A from of -1
// matches whatever state is playing, and all conditions of a transition must hold.
bool Animator::TryTransition() {
  for (auto& t : _controller->transitions) {
    if (t.from != -1 && t.from != _state) continue;
    bool usesTrigger = false;
    bool pass = true;
    for (auto& c : t.conditions) {
      int v = _values[c.parameter];
      usesTrigger = usesTrigger || _controller->parameters[c.parameter].type == Type::Trigger;
      switch (c.mode) {
        case Mode::If:
          pass = pass && v != 0;
          break;
        case Mode::IfNot:
          pass = pass && v == 0;
          break;
        case Mode::Equals:
          pass = pass && v == c.value;
          break;
        case Mode::NotEqual:
          pass = pass && v != c.value;
          break;
        case Mode::Greater:
          pass = pass && v > c.value;
          break;
        case Mode::Less:
          pass = pass && v < c.value;
          break;
      }
    }
    if (!pass) continue;
    // A condition that stays true would restart the state every frame; only a trigger (which
    // is used up) may enter the state that is playing.
    if (t.to == _state && !usesTrigger) continue;
    // The tolerance absorbs rounding in time / length. A clip that does not loop stops at 1, so an
    // exit time above 1 is never reached there.
    if (t.exitTime && (_state < 0 || NormalizedTime() + 1e-6f < *t.exitTime)) continue;
    // Triggers are used up only by the transition taken; one that was set but led nowhere stays
    // set for later steps.
    for (auto& c : t.conditions)
      if (_controller->parameters[c.parameter].type == Type::Trigger) _values[c.parameter] = 0;
    Enter(t.to, 0);
    return true;
  }
  return false;
}

// Fires the events in (from, to], so one lying exactly on a step's end fires in that step and not
// again in the next. includeFrom adds the start itself for a state just entered, or an event at
// time 0 would never fire.
void Animator::FireEvents(float from, float to, bool includeFrom) {
  if (_clip == nullptr || _clip->events.empty()) return;
  Node* node = GetNode();
  int entries = _entries;
  float length = _clip->length;
  auto fire = [&](const AnimationClip::EventKey& e) {
    if (Operations::Invoke(*node, e.function, e.argument) == 0)
      Log::Warning("Animator \"" + controller + "\": event \"" + e.function +
                   "\" has no receiver on \"" + node->Name() + "\"");
    // The receiver may have played another state or destroyed the node.
    return entries == _entries && !IsDestroyed() && !node->IsDestroyed();
  };
  auto crossed = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  if (!_clip->loop || length <= 0) {
    for (auto& e : _clip->events)
      if (crossed(e.time) && !fire(e)) return;
    return;
  }
  // Looping: every pass over an event's time within (from, to] fires it.
  auto firstCycle = static_cast<long>(std::floor(from / length));
  auto lastCycle = static_cast<long>(std::floor(to / length));
  // For a clip of length 0.5 stepped from 0.4 to 1.1, cycles 0 to 2 put an event at 0.25 on 0.25,
  // 0.75 and 1.25; only 0.75 lies in the range.
  for (long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (auto& e : _clip->events) {
      float t = static_cast<float>(cycle) * length + e.time;
      if (crossed(t) && !fire(e)) return;
    }
  }
}

void Animator::Advance(float seconds) {
  if (!Ready() || GetNode() == nullptr) return;
  if (_state < 0) Enter(_controller->defaultState, 0);
  // Must precede the reads of _time and _fresh below, since entering a state resets both.
  TryTransition();
  float from = _time;
  bool fresh = _fresh;
  _fresh = false;
  float length = ClipLength();
  _time += seconds * speed * _controller->states[_state].speed;
  // A negative speed plays back to the start and stops there, even on a looping clip. No event
  // fires on the way, because to is then below from.
  if (_time < 0) _time = 0;
  if (_clip && !_clip->loop) _time = std::min(_time, length);
  if (_clip) {
    // _time itself is not wrapped on a loop, as NormalizedTime and FireEvents need the full played
    // time; only the sample is: 1.1 on a clip of 0.5 samples at about 0.1.
    float sample = _clip->loop && length > 0 ? std::fmod(_time, length) : _time;
    std::vector<Node*> targets;
    targets.reserve(_targets.size());
    for (auto& t : _targets) targets.push_back(t.Get());
    _clip->Apply(targets, sample);
    // Comes last, so receivers find the new pose on the node, and a state they play keeps the
    // start time set by Enter until the next step.
    FireEvents(from, _time, fresh);
  }
}

}  // namespace engine
