#pragma once
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"
#include "game/hub/trucks/TransporterComponents.h"

namespace FENK::Hub::Transit {

// A truck on the map. It serves a fixed set of source and destination storages: it fetches
// from the fullest source and delivers to the emptiest destination, or, patrolling, shuttles
// between two ends and loads and unloads in passing. Its line in the transport model decides
// whether it is shown, how fast it drives and how much its bed holds; it stays hidden and idle
// until that line is hired.
class Transporter : public VARN::VARNBehaviour {
 public:
  ~Transporter() override;
  std::string TypeName() const override { return "Transporter"; }

  std::vector<engine::Ref<Storage>> sourceStorages;
  std::vector<engine::Ref<Storage>> destinationStorages;
  TransporterComponents Parts;
  bool isPatrolling = false;
  engine::Ref<engine::Node> patrolStart;
  engine::Ref<engine::Node> patrolEnd;
  std::string incomeObjectId;
  // Not bound to a line: always shown, keeps its scene speed and bed, and gets this many
  // barrels on every load of its state.
  bool isMult = false;
  int fakeMultBarrels = 0;

  template <class V>
  void Fields(V& v) {
    v("sourceStorages", sourceStorages);
    v("destinationStorages", destinationStorages);
    v("Parts", Parts);
    v("isPatrolling", isPatrolling);
    v("patrolStart", patrolStart);
    v("patrolEnd", patrolEnd);
    v("incomeObjectId", incomeObjectId);
    v("isMult", isMult);
    v("fakeMultBarrels", fakeMultBarrels);
  }

  // Reads hiring, speed and capacity from the transport model; shows the truck once hired. A
  // truck already shown keeps its trip: the new speed and bed size apply on the way.
  void LoadState();

  Storage* Bed() const;
  // The source holding most (the nearer one on a tie, else the earlier), left out those the
  // roads do not reach; null when every source is empty.
  Storage* BestSource() const;
  // The destination with room holding fewest (the earlier on a tie); null when all are full.
  Storage* BestDestination() const;
  Storage* TargetStorage() const { return _targetStorage.Get(); }
  bool IsLocked() const { return _isLocked; }
  // False when the scene check refused this truck (it is then inactive).
  bool IsValid() const { return _valid; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool CheckScene();
  void Unsubscribe();
  void Lock();
  void Unlock();
  bool BodyShown() const;
  void ShowBody(bool shown);
  void LoadFrom(Storage* source);
  void UnloadInto(Storage* destination);
  bool Unreachable(const Storage* storage) const;
  void NextPatrolTarget();

  void OnStorageUpdated();
  void OnAIStateUpdated();
  void OnDestinationReached();
  void OnDestinationUnreachable();
  void OnStorageReached(Storage* storage);
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);

  engine::Ref<engine::Node> _patrolTarget;
  bool _isLocked = true;
  engine::Ref<Storage> _targetStorage;
  bool _valid = true;
  bool _started = false;
  bool _bodyShown = true;  // used when the truck has no body part
  // Storages (or patrol ends) the roads were found not to reach; each is reported once.
  std::vector<const void*> _unreachable;
};

}  // namespace FENK::Hub::Transit
