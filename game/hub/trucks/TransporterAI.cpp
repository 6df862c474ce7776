/*
 * Builds a truck's four state objects, keeps one of them active and forwards storage changes and
 * trip ends to it. The active state may then pick the next one through SetState, as UnloadState
 * does after asking the Check methods. Those read the owner's best source, best destination and
 * bed afresh on each call.
 */
#include "game/hub/trucks/TransporterAI.h"

#include "game/hub/storages/Storage.h"
#include "game/hub/trucks/IdleState.h"
#include "game/hub/trucks/LoadState.h"
#include "game/hub/trucks/PatrollingState.h"
#include "game/hub/trucks/Transporter.h"
#include "game/hub/trucks/UnloadState.h"

namespace FENK::Hub::Transit {

void TransporterAI::Initialize(Transporter* owner) {
  ownTransporter = owner;
  ownStates.clear();
  ownStates.push_back(std::make_unique<IdleState>(*this));
  ownStates.push_back(std::make_unique<UnloadState>(*this));
  ownStates.push_back(std::make_unique<LoadState>(*this));
  ownStates.push_back(std::make_unique<PatrollingState>(*this));
  // Clearing the list destroyed the states of any earlier call, so the old pointer must go too.
  // Until the first SetState, ActiveType reports Idle and notifications are dropped.
  activeState = nullptr;
}

void TransporterAI::SetState(StateType type) {
  for (auto& state : ownStates)
    if (state->OwnType() == type) activeState = state.get();
  // Raised after the switch, so a listener that asks ActiveType sees the new state.
  OnStateUpdated.Invoke();
}

StateType TransporterAI::ActiveType() const {
  return activeState ? activeState->OwnType() : StateType::Idle;
}

void TransporterAI::NotifyStorageUpdated() {
  if (activeState) activeState->StorageUpdated();
}

void TransporterAI::NotifyActivityFinish() {
  if (activeState) activeState->StateFinished();
}

bool TransporterAI::CheckAvailableLoad() const {
  Transporter* t = ownTransporter.Get();
  if (t == nullptr) return false;
  Storage* bed = t->Bed();
  return t->BestSource() != nullptr && bed != nullptr && bed->CanAddCargo() && DestinationExists();
}

bool TransporterAI::CheckAvailableUnload() const {
  Transporter* t = ownTransporter.Get();
  if (t == nullptr) return false;
  Storage* bed = t->Bed();
  return DestinationExists() && bed != nullptr && bed->CargoCount() > 0;
}

bool TransporterAI::DestinationExists() const {
  Transporter* t = ownTransporter.Get();
  return t != nullptr && t->BestDestination() != nullptr;
}

}  // namespace FENK::Hub::Transit
