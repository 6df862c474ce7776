/*
 * Runs one truck by linking storage changes, AI states and movement through events. Start checks
 * the scene, subscribes, hides the truck and leaves it to LoadState to show it. After that a
 * storage change prompts the AI, a state change picks a target and starts the drive, and arrival
 * moves cargo and reports the activity finished, so the AI can decide again. A patrolling truck
 * turns between two ends instead and moves cargo when its collision part reports a storage. While
 * _isLocked is set, the storage, AI, movement and collision handlers return at once.
 */
#include "game/hub/trucks/Transporter.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/transport/TransportController.h"
#include "game/hub/storages/CargoUnit.h"
#include "game/hub/storages/Storage.h"
#include "game/hub/trucks/TransporterAI.h"
#include "game/hub/trucks/TransporterCollision.h"
#include "game/hub/trucks/TransporterMovement.h"
#include "game/hub/trucks/TransporterVisuals.h"

namespace FENK::Hub::Transit {
namespace {

// Joins the names from below the root down to the node: root, Yard, Truck gives "Yard/Truck". The
// root's own name is left out.
std::string PathOf(const engine::Node* node) {
  std::string path;
  for (const engine::Node* n = node; n != nullptr && n->Parent() != nullptr; n = n->Parent())
    path = path.empty() ? n->Name() : n->Name() + "/" + path;
  return path;
}

bool Contains(const std::vector<engine::Ref<Storage>>& list, const Storage* storage) {
  return std::any_of(list.begin(), list.end(),
                     [storage](const engine::Ref<Storage>& r) { return r.Get() == storage; });
}

}  // namespace

Storage* Transporter::Bed() const { return Parts.Storage.Get(); }

// Stops at the first problem found. Later code uses the AI and movement parts without testing them
// and relies on this check.
bool Transporter::CheckScene() {
  std::string problem;
  if (!isMult && Databases::Infrastructure().GetTransport(incomeObjectId) == nullptr) {
    problem = "names transport \"" + incomeObjectId + "\", which the infrastructure database " +
              "does not know";
  } else if (!Parts.AI || !Parts.Move || !Parts.Storage) {
    problem = "lacks its AI, movement or bed part";
  } else if (isPatrolling && (!patrolStart || !patrolEnd)) {
    problem = "patrols without both patrol ends";
  }
  if (problem.empty()) return true;
  engine::Log::Error("Scene check: truck \"" + PathOf(GetNode()) + "\" " + problem +
                     "; the truck is left out");
  return false;
}

void Transporter::Start() {
  if (!CheckScene()) {
    _valid = false;
    GetNode()->SetActive(false);
    return;
  }
  for (auto* list : {&sourceStorages, &destinationStorages})
    for (auto& ref : *list)
      if (Storage* s = ref.Get()) s->OnStorageUpdated.Add(this, &Transporter::OnStorageUpdated);

  TransporterAI* ai = Parts.AI.Get();
  ai->Initialize(this);
  ai->SetState(StateType::Idle);

  ai->OnStateUpdated.Add(this, &Transporter::OnAIStateUpdated);
  if (auto* collision = Parts.Collision.Get())
    collision->OnStorageReached.Add(this, &Transporter::OnStorageReached);
  TransporterMovement* move = Parts.Move.Get();
  move->OnDestinationReached.Add(this, &Transporter::OnDestinationReached);
  move->OnDestinationUnreachable.Add(this, &Transporter::OnDestinationUnreachable);

  // The body must be hidden before LoadState, because Unlock returns early for a visible one and
  // would skip the patrol start and the first storage check.
  Lock();
  VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &Transporter::OnTrigger);
  _started = true;
  LoadState();
}

// The trigger bus outlives scenes: a truck deleted with its engine, without OnDestroy, must
// still leave it.
Transporter::~Transporter() { Unsubscribe(); }

void Transporter::OnDestroy() { Unsubscribe(); }

void Transporter::Unsubscribe() {
  // OnDestroy and the destructor both come here; the flag makes the second call do nothing, and
  // likewise for a truck that the scene check refused before it subscribed.
  if (!_started) return;
  _started = false;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &Transporter::OnTrigger);
  for (auto* list : {&sourceStorages, &destinationStorages})
    for (auto& ref : *list)
      if (Storage* s = ref.Get()) s->OnStorageUpdated.Remove(this, &Transporter::OnStorageUpdated);
}

void Transporter::LoadState() {
  if (!_valid) return;
  const ITransport* model = Game::Transport ? &Game::Transport->Model() : nullptr;
  bool hired = model != nullptr && model->IsHire(incomeObjectId);
  if (hired) {
    _isLocked = false;
  } else {
    _isLocked = !isMult;
    // A truck bound to a line stays locked until hired; one with isMult set goes on even without a
    // model.
    if (!isMult) return;
  }
  Storage* bed = Bed();
  if (!isMult) {
    // The model is not null here: with isMult false only a hired truck gets this far, and hired
    // implies a model.
    TransportUnit unit = model->GetStateFull(incomeObjectId);
    if (unit.Data) {
      Parts.Move->SetSpeed(unit.Data->Speed);
      // Comes before Initialize, which limits the restored barrels to the capacity. A bed with a
      // storageId and without dontLoadMaxCargo then takes the capacity from the storages model
      // during that first Initialize.
      bed->SetMaxCargo(unit.Data->CurrentCapacity);
    }
  }
  bed->Initialize();
  if (isMult)
    for (int i = 0; i < fakeMultBarrels; ++i) bed->AddDefaultBarrel();
  // Unlock ends in OnStorageUpdated, which ignores locked trucks, so _isLocked has to be cleared
  // before this call.
  Unlock();
}

bool Transporter::BodyShown() const {
  if (auto* visuals = Parts.Visuals.Get()) return visuals->GetNode()->IsActiveSelf();
  return _bodyShown;
}

void Transporter::ShowBody(bool shown) {
  _bodyShown = shown;
  if (auto* visuals = Parts.Visuals.Get()) visuals->GetNode()->SetActive(shown);
  // A hidden truck is no obstacle to the others and reaches no storage.
  if (auto* agent = Parts.Move->moveAgent.Get()) agent->SetEnabled(shown);
  if (auto* collision = Parts.Collision.Get()) {
    engine::Collider* volume = collision->volume
                                   ? collision->volume.Get()
                                   : collision->GetNode()->GetComponent<engine::Collider>();
    if (volume) volume->SetEnabled(shown);
  }
}

void Transporter::Lock() {
  if (!BodyShown()) return;
  ShowBody(false);
  Parts.Move->BlockMovement();
}

void Transporter::Unlock() {
  if (BodyShown()) return;
  ShowBody(true);
  Parts.Move->UnblockMovement();
  if (isPatrolling) Parts.AI->SetState(StateType::Patrolling);
  // Changes raised while the truck was locked were ignored, so the AI is prompted once now.
  OnStorageUpdated();
}

bool Transporter::Unreachable(const Storage* storage) const {
  return std::find(_unreachable.begin(), _unreachable.end(), storage) != _unreachable.end();
}

Storage* Transporter::BestSource() const {
  glm::vec3 here = GetNode()->WorldPosition();
  Storage* best = nullptr;
  int bestCount = 0;
  float bestDistance = 0;
  for (const auto& ref : sourceStorages) {
    Storage* s = ref.Get();
    if (s == nullptr || s->CargoCount() <= 0 || Unreachable(s)) continue;
    int count = s->CargoCount();
    float distance = glm::distance(s->GetNode()->WorldPosition(), here);
    // Counts of 4, 6 and 6 at distances 10, 50 and 30 select the third: 6 beats 4, then the nearer
    // 6 beats the farther.
    if (best == nullptr || count > bestCount || (count == bestCount && distance < bestDistance)) {
      best = s;
      bestCount = count;
      bestDistance = distance;
    }
  }
  return best;
}

Storage* Transporter::BestDestination() const {
  Storage* best = nullptr;
  for (const auto& ref : destinationStorages) {
    Storage* s = ref.Get();
    if (s == nullptr || !s->CanAddCargo() || Unreachable(s)) continue;
    // The strict comparison keeps the earlier one on a tie: counts of 5, 2 and 2 select the
    // second.
    if (best == nullptr || s->CargoCount() < best->CargoCount()) best = s;
  }
  return best;
}

void Transporter::LoadFrom(Storage* source) {
  Storage* bed = Bed();
  if (source == nullptr || bed == nullptr) return;
  // Each successful Add takes the unit off the source through its reassignment event, so the next
  // pass sees a new top unit. A refusal must end the loop, or the same unit would be offered
  // forever.
  while (CargoUnit* unit = source->GetRemovableCargo()) {
    if (!bed->CanAddCargo() || !bed->Add(unit)) break;
  }
}

void Transporter::UnloadInto(Storage* destination) {
  Storage* bed = Bed();
  if (destination == nullptr || bed == nullptr) return;
  // The bed is emptied from the top, so barrels leave it in the reverse order of loading.
  while (CargoUnit* unit = bed->GetRemovableCargo()) {
    if (!destination->CanAddCargo() || !destination->Add(unit)) break;
  }
}

void Transporter::OnStorageUpdated() {
  if (_isLocked) return;
  Parts.AI->NotifyStorageUpdated();
  // The bed has no handler of its own here: loading and unloading also change a served storage,
  // whose event leads to this line. The write waits for the bed's Update, so it need not have
  // received the unit yet.
  if (Storage* bed = Bed()) bed->NotifySaveRequirement();
}

void Transporter::NextPatrolTarget() {
  // An unset target does not match patrolEnd, so the first trip goes there; after that the ends
  // alternate.
  _patrolTarget = _patrolTarget.Get() == patrolEnd.Get() ? patrolStart : patrolEnd;
  if (engine::Node* target = _patrolTarget.Get()) Parts.Move->StartUTurn(target);
}

void Transporter::OnAIStateUpdated() {
  if (_isLocked) return;
  TransporterAI* ai = Parts.AI.Get();
  switch (ai->ActiveType()) {
    case StateType::Loading:
    case StateType::Unloading: {
      Storage* target = ai->IsLoading() ? BestSource() : BestDestination();
      // Remembered so that arrival serves the storage driven to, even if another has become the
      // better choice meanwhile.
      _targetStorage = target;
      if (target == nullptr) {
        // Nothing left to drive to (another truck was quicker): wait for the next change.
        ai->SetState(StateType::Idle);
        return;
      }
      Parts.Move->SetDestination(target->GetNode()->WorldPosition());
      break;
    }
    case StateType::Patrolling:
      NextPatrolTarget();
      break;
    case StateType::Idle:
      break;
  }
}

void Transporter::OnDestinationReached() {
  if (_isLocked) return;
  TransporterAI* ai = Parts.AI.Get();
  switch (ai->ActiveType()) {
    case StateType::Loading:
      // LoadFrom and UnloadInto accept null, so a target that no longer resolves moves nothing and
      // the activity still finishes.
      LoadFrom(_targetStorage.Get());
      ai->NotifyActivityFinish();
      break;
    case StateType::Unloading:
      UnloadInto(_targetStorage.Get());
      ai->NotifyActivityFinish();
      break;
    case StateType::Patrolling:
      NextPatrolTarget();
      break;
    case StateType::Idle:
      break;
  }
}

void Transporter::OnDestinationUnreachable() {
  if (_isLocked) return;
  TransporterAI* ai = Parts.AI.Get();
  // Patrol ends and storages share one list, so both are kept as plain addresses and used just for
  // comparison.
  const void* what = ai->IsPatrolling() ? static_cast<const void*>(_patrolTarget.Get())
                                        : static_cast<const void*>(_targetStorage.Get());
  if (what == nullptr ||
      std::find(_unreachable.begin(), _unreachable.end(), what) != _unreachable.end())
    return;
  // Entries are not taken out again, so BestSource and BestDestination skip a listed storage for
  // the rest of this truck's life.
  _unreachable.push_back(what);
  std::string name = ai->IsPatrolling() ? "patrol end \"" + _patrolTarget->Name() + "\""
                                        : "storage \"" + _targetStorage->GetNode()->Name() + "\"";
  engine::Log::Warning("Truck \"" + PathOf(GetNode()) + "\" cannot reach " + name +
                       " on the roads; it waits");
  // Re-decides without that storage; a patrol simply stands.
  if (!ai->IsPatrolling()) ai->NotifyActivityFinish();
}

void Transporter::OnStorageReached(Storage* storage) {
  // A truck driving to a chosen target ignores storages it passes; its cargo moves on arrival.
  if (_isLocked || !Parts.AI->IsPatrolling()) return;
  if (Contains(sourceStorages, storage)) LoadFrom(storage);
  if (Contains(destinationStorages, storage)) UnloadInto(storage);
}

void Transporter::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs&) {
  // The arguments are not examined, so an upgrade of another truck also makes this one reread its
  // own line.
  if (trigger == VARN::Trigger::TransportUnitUpgraded) LoadState();
}

}  // namespace FENK::Hub::Transit
