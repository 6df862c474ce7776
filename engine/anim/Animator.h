#pragma once
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class AnimationClip;
class AnimatorController;
class AnimationSystem;
class Node;

// Plays the states of a controller asset on its node: samples the state's clip every frame on
// game or unscaled time, moves between states on parameter conditions and exit times, and
// calls the operations named by the clip's events on the components of the node (see
// Operations). A missing controller or clip is logged once with its path; the animator then
// holds still and everything else keeps running.
class Animator : public Component {
 public:
  std::string controller;  // resource path of an AnimatorController
  TimeMode updateMode = TimeMode::Game;
  float speed = 1;

  template <class V>
  void Fields(V& v) {
    v("controller", controller);
    v("updateMode", updateMode);
    v("speed", speed);
  }
  std::string TypeName() const override { return "Animator"; }

  ~Animator() override;

  // Starts `state` from `normalizedTime` (0..1 of its clip); the pose is applied and events
  // from that time on fire with the next animator step (the same frame when called before
  // the animator phase). Logs an error for an unknown state.
  void Play(const std::string& state, float normalizedTime);
  void Play(const std::string& state) { Play(state, 0); }
  bool HasState(const std::string& state);
  // The playing state's name; empty before the first step or without a controller.
  const std::string& CurrentStateName() const;
  // Played time over the clip's length; grows past 1 on looping clips.
  float NormalizedTime() const;

  // Quietly tells whether the controller declares a parameter (Set and Get warn when not).
  bool HasParameter(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Loads another controller and starts again from its default state.
  void SetController(const std::string& path);
  // The controller, loading it on first use; null when it is missing or invalid.
  const AnimatorController* Controller();

  // Plays `seconds` of the current state (the animation system calls it with the frame's
  // delta of the animator's time mode, times `speed`).
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  bool Ready();
  int Parameter(const std::string& name, int type);
  void Enter(int state, float normalizedTime);
  bool TryTransition();
  void FireEvents(float from, float to, bool includeFrom);
  float ClipLength() const;

  const AnimatorController* _controller = nullptr;
  bool _loadFailed = false;
  std::vector<int> _values;  // parameter values; triggers are 0 or 1
  std::vector<const AnimationClip*> _clips;
  std::vector<bool> _clipLoaded;
  int _state = -1;
  const AnimationClip* _clip = nullptr;
  std::vector<Ref<Node>> _targets;  // one per curve of the current clip
  float _time = 0;
  bool _fresh = false;  // entered and not yet stepped: events at the start time fire
  int _entries = 0;     // counts state entries, so an event that plays a state is noticed
  AnimationSystem* _system = nullptr;
};

}  // namespace engine
