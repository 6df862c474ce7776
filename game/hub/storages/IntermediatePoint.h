#pragma once
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit {

// A transfer point between truck routes: its storage goes live when it starts and saves its
// count on every change.
class IntermediatePoint : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "IntermediatePoint"; }
  engine::Ref<Storage> ownStorage;

  template <class V>
  void Fields(V& v) {
    v("ownStorage", ownStorage);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnStorageChanged();
  engine::Ref<Storage> _subscribed;
};

}  // namespace FENK::Hub::Transit
