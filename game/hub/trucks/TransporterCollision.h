#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub::Transit {

class Storage;

// The truck's trigger volume: tells the truck when it drives into a storage's reach area.
class TransporterCollision : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TransporterCollision"; }
  // The volume that counts; the first collider on this node when not set.
  engine::Ref<engine::Collider> volume;

  template <class V>
  void Fields(V& v) {
    v("volume", volume);
  }

  engine::Event<Storage*> OnStorageReached;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnEnter(engine::Collider* other);
  engine::Ref<engine::Collider> _listening;
};

}  // namespace FENK::Hub::Transit
