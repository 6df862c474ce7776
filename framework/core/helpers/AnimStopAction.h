#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Relays an animation's marked moments to whoever listens: the end of an animation calls
// CompleteAnim, other marks call Action1 to Action5.
class AnimStopAction : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "AnimStopAction"; }

  engine::Event<> OnComplete;
  engine::Event<> OnAction1;
  engine::Event<> OnAction2;
  engine::Event<> OnAction3;
  engine::Event<> OnAction4;
  engine::Event<> OnAction5;

  void CompleteAnim() { OnComplete.Invoke(); }
  void Action1() { OnAction1.Invoke(); }
  void Action2() { OnAction2.Invoke(); }
  void Action3() { OnAction3.Invoke(); }
  void Action4() { OnAction4.Invoke(); }
  void Action5() { OnAction5.Invoke(); }
};

}  // namespace VARN
