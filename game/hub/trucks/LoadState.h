#pragma once
#include "game/hub/trucks/IStateAI.h"

namespace FENK::Hub::Transit {

// Driving to the best source to load; re-decides only when the trip ends.
class LoadState final : public IStateAI {
 public:
  using IStateAI::IStateAI;
  StateType OwnType() const override { return StateType::Loading; }
  void StateFinished() override;
  void StorageUpdated() override {}
};

}  // namespace FENK::Hub::Transit
