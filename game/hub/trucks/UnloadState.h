#pragma once
#include "game/hub/trucks/IStateAI.h"

namespace FENK::Hub::Transit {

// Driving to the best destination to unload; re-decides only when the trip ends.
class UnloadState final : public IStateAI {
 public:
  using IStateAI::IStateAI;
  StateType OwnType() const override { return StateType::Unloading; }
  void StateFinished() override;
  void StorageUpdated() override {}
};

}  // namespace FENK::Hub::Transit
