#pragma once
#include "game/hub/trucks/IStateAI.h"

namespace FENK::Hub::Transit {

// Shuttling between the patrol ends; loads and unloads only in passing, so it never leaves
// this state.
class PatrollingState final : public IStateAI {
 public:
  using IStateAI::IStateAI;
  StateType OwnType() const override { return StateType::Patrolling; }
  void StateFinished() override {}
  void StorageUpdated() override {}
};

}  // namespace FENK::Hub::Transit
