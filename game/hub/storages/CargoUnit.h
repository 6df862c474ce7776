#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub::Transit {

class Storage;

// Something a storage holds. A unit is in at most one storage, the one AssignedStorage names;
// a storage learns that a unit left through OnTransportableReassigned.
class CargoUnit : public VARN::VARNBehaviour {
 public:
  engine::Event<CargoUnit*> OnTransportableReassigned;

  Storage* AssignedStorage() const { return _assignedStorage.Get(); }
  // Null drops the unit from its storage. The storage it already has: true, nothing changes.
  // A storage that cannot take a unit: false, nothing changes. Otherwise the unit moves to the
  // storage's next free slot at once.
  virtual bool SetStorage(Storage* newStorage);
  void NotifyReassignment() { OnTransportableReassigned.Invoke(this); }

 protected:
  // A destroyed unit leaves its storage when the engine deletes it, at the end of the frame.
  void OnDestroy() override;
  void AssignStorage(Storage* storage) { _assignedStorage = storage; }

 private:
  engine::Ref<Storage> _assignedStorage;
};

}  // namespace FENK::Hub::Transit
