#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/trucks/IStateAI.h"

namespace FENK::Hub::Transit {

class Transporter;

// A truck's decisions: which state it is in and whether fetching or delivering makes sense.
class TransporterAI : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TransporterAI"; }
  // Raised after every SetState, also when the state stays the same.
  engine::Event<> OnStateUpdated;

  // Sets the owner and builds the states (Idle, Unloading, Loading, Patrolling).
  void Initialize(Transporter* owner);
  void SetState(StateType type);
  StateType ActiveType() const;
  bool IsIdling() const { return ActiveType() == StateType::Idle; }
  bool IsLoading() const { return ActiveType() == StateType::Loading; }
  bool IsUnloading() const { return ActiveType() == StateType::Unloading; }
  bool IsPatrolling() const { return ActiveType() == StateType::Patrolling; }
  void NotifyStorageUpdated();
  void NotifyActivityFinish();

  // A source holds cargo, the bed has room and there is somewhere to deliver it: a truck never
  // fetches cargo it cannot deliver.
  bool CheckAvailableLoad() const;
  // Somewhere to deliver and something on the bed.
  bool CheckAvailableUnload() const;
  bool DestinationExists() const;

 private:
  engine::Ref<Transporter> ownTransporter;
  std::vector<std::unique_ptr<IStateAI>> ownStates;
  IStateAI* activeState = nullptr;
};

}  // namespace FENK::Hub::Transit
