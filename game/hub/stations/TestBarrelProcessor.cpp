/*
 * Turns source barrels into processed ones through a small state machine driven by storage updates
 * and the fixed step. Taking an input starts the countdown; its end makes a barrel in the
 * preparation storage, pays income and tries to move the barrel to the target. The countdown and
 * the prepared barrel together decide whether new input may be taken, so either one blocks it. An
 * update from the target retries the move, and one from either storage tries to take input.
 */
#include "game/hub/stations/TestBarrelProcessor.h"

#include "game/hub/stations/StationCargo.h"

namespace FENK::Hub::Transit::Test {

void TestBarrelProcessor::InitializeNodeSubclass() {
  Storage* source = sourceStorage.Get();
  Storage* target = targetStorage.Get();
  if (source != nullptr) source->OnStorageUpdated.Add(this, &TestBarrelProcessor::OnSourceChanged);
  if (target != nullptr) target->OnStorageUpdated.Add(this, &TestBarrelProcessor::OnTargetChanged);
  _subscribed = true;
  // Target first: restored input barrels start the first countdown at once, and must find
  // their output live.
  if (target != nullptr) target->Initialize();
  if (source != nullptr) source->Initialize();
  if (Storage* prep = preparationStorage.Get()) prep->Initialize();
  if (target != nullptr && !target->CanAddCargo()) PrepareBarrel();
}

void TestBarrelProcessor::OnDestroy() {
  // The flag is set only by InitializeNodeSubclass, so a node destroyed before that has nothing to
  // remove.
  if (_subscribed) {
    if (Storage* source = sourceStorage.Get())
      source->OnStorageUpdated.Remove(this, &TestBarrelProcessor::OnSourceChanged);
    if (Storage* target = targetStorage.Get())
      target->OnStorageUpdated.Remove(this, &TestBarrelProcessor::OnTargetChanged);
  }
  IncomeObjectNode::OnDestroy();
}

void TestBarrelProcessor::TakeInputBarrel() {
  if (_untilNextConversion > 0 || _preparedBarrel) return;
  Storage* source = sourceStorage.Get();
  if (source == nullptr) return;
  CargoUnit* top = source->GetRemovableCargo();
  // A barrel destroyed earlier this frame is still listed until the frame ends.
  if (top == nullptr || top->IsDestroyed()) return;
  _untilNextConversion = processingDuration;
  engine::Object::Destroy(top->GetNode());
}

void TestBarrelProcessor::FixedUpdate(const engine::FrameTime& time) {
  // Zero or less means idle. Time past the end is not carried over: with 0.01 s left, a 0.02 s
  // step gives -0.01, and the next barrel still gets the full processingDuration.
  if (!IsBuilt() || _untilNextConversion <= 0) return;
  _untilNextConversion -= time.deltaTime;
  if (_untilNextConversion <= 0) {
    // Output goes before input: if the target is full, the barrel just made stays in
    // _preparedBarrel and makes TakeInputBarrel return.
    PrepareBarrel();
    TakeInputBarrel();
  }
}

void TestBarrelProcessor::PrepareBarrel() {
  if (_preparedBarrel) return;
  CargoUnit* barrel = StationCargo::Make(processedBarrelTemplate, preparationStorage.Get());
  if (barrel == nullptr) return;
  _preparedBarrel = barrel;
  // Income is paid when the barrel is made, not when it is delivered, so retrying a blocked
  // hand-over never pays again.
  ApplyIncome();
  HandOver();
}

void TestBarrelProcessor::HandOver() {
  Storage* target = targetStorage.Get();
  CargoUnit* barrel = _preparedBarrel.Get();
  if (target == nullptr || barrel == nullptr || !target->CanAddCargo()) return;
  // A barrel that something else has moved out of preparation is not pulled into the target.
  if (barrel->AssignedStorage() != preparationStorage.Get()) return;
  // Cleared before Add, which raises the target's update and so runs OnTargetChanged inside this
  // call: the nested HandOver must find nothing to move. If Add refuses, the reference is put back
  // for the next try.
  _preparedBarrel.Reset();
  if (!target->Add(barrel)) _preparedBarrel = barrel;
}

void TestBarrelProcessor::OnSourceChanged() {
  TakeInputBarrel();
  if (Storage* source = sourceStorage.Get()) source->NotifySaveRequirement();
}

void TestBarrelProcessor::OnTargetChanged() {
  HandOver();
  TakeInputBarrel();
  if (Storage* target = targetStorage.Get()) target->NotifySaveRequirement();
}

}  // namespace FENK::Hub::Transit::Test
