#pragma once
#include "game/hub/trucks/IStateAI.h"

namespace FENK::Hub::Transit {

// Waiting: the only state that reacts to a served storage changing.
class IdleState final : public IStateAI {
 public:
  using IStateAI::IStateAI;
  StateType OwnType() const override { return StateType::Idle; }
  void StateFinished() override;
  void StorageUpdated() override;
};

}  // namespace FENK::Hub::Transit
