#pragma once
#include <functional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit {

// Keeps the contents of a storage under a save id of its own. Driven by scene configuration:
// nothing in the hub calls it.
class SaveLinkStorage : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "SaveLinkStorage"; }
  std::string saveId;
  engine::Ref<Storage> ingameStorage;
  std::string defaultCargo;  // template resource path
  bool ignoreMaxCargo = false;
  // Must create one unit and add it to the linked storage.
  std::function<void()> SpawnSetupCallback;

  template <class V>
  void Fields(V& v) {
    v("saveId", saveId);
    v("ingameStorage", ingameStorage);
    v("defaultCargo", defaultCargo);
    v("ignoreMaxCargo", ignoreMaxCargo);
  }

  void LoadState();
  void LoadState(std::function<void()> spawnAction);
  void NotifySaveRequirement() { _saveUpdateNeeded = true; }

 protected:
  void Start() override;
  void Update(const engine::FrameTime& time) override;

 private:
  bool _saveUpdateNeeded = false;
};

}  // namespace FENK::Hub::Transit
