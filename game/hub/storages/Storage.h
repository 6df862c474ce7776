#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub::Transit {

class CargoUnit;

// A place on the map that holds barrels (a yard, a truck bed, a station's input or output): an
// ordered stack of units laid out in slots under `startPoint`. Only the count survives a
// restart, saved under `storageId` in the storages model.
class Storage : public VARN::VARNBehaviour {
 public:
  engine::Ref<engine::Node> startPoint;
  std::string storageId;
  // Resource path of a template carrying a CargoUnit; copied for every restored unit.
  std::string loadedCargo;
  bool dontLoadMaxCargo = false;
  // Raised after every change of contents and at the end of Initialize.
  engine::Event<> OnStorageUpdated;

  ~Storage() override;

  virtual int Capacity() const = 0;
  // 0 until Initialize has run, whatever the list holds.
  virtual int CargoCount() const;
  virtual bool CanAddCargo() const;
  // The node units are parented to; this node when no start point is set.
  virtual engine::Node* CargosHub() const;
  // World position of the slot the next added unit takes; ask before adding it.
  virtual glm::vec3 FindNextFreePosition() const = 0;
  virtual void SetMaxCargo(int count) = 0;
  // False when full, not initialised, or the unit refuses; the unit leaves its old storage
  // (which raises its own OnStorageUpdated first) and is appended here.
  virtual bool Add(CargoUnit* target);
  // Reached through the unit's reassignment event; callers move units by adding them elsewhere.
  virtual void Remove(CargoUnit* target);
  // The top unit, or null when empty or not initialised.
  virtual CargoUnit* GetRemovableCargo() const;
  // Restores the saved count as fresh units and makes the storage live; runs once.
  virtual void Initialize();

  bool IsInitialized() const { return _isInit; }
  // Left out of play: the scene names a save id the content does not know.
  bool IsSkipped() const { return _skipped; }
  const std::vector<CargoUnit*>& Cargo() const { return cargo; }
  void NotifyStorageUpdate() { OnStorageUpdated.Invoke(); }
  // Coalesced: the count is written once in the next frame however many changes are marked.
  void NotifySaveRequirement() { _saveUpdateNeeded = true; }
  // A new copy of `loadedCargo`, added here; null when it could not be made or was refused
  // (a refused copy is destroyed).
  CargoUnit* AddDefaultBarrel();
  void SaveState();
  void LoadState();

 protected:
  void Awake() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

  std::vector<CargoUnit*> cargo;
  bool _isInit = false;
  bool _saveUpdateNeeded = false;
  bool _skipped = false;
};

}  // namespace FENK::Hub::Transit
