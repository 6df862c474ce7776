#pragma once
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit {

// Marks the trigger volume in front of a storage: a truck driving through it knows which
// storage it has reached.
class StorageReachArea : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "StorageReachArea"; }
  engine::Ref<Storage> ownStorage;

  template <class V>
  void Fields(V& v) {
    v("ownStorage", ownStorage);
  }

  Storage* OwnStorage() const { return ownStorage.Get(); }
};

}  // namespace FENK::Hub::Transit
