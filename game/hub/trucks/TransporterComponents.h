#pragma once
#include "engine/assets/Template.h"
#include "engine/core/Object.h"

namespace FENK::Hub::Transit {

class TransporterVisuals;
class TransporterAI;
class TransporterMovement;
class TransporterCollision;
class Storage;

// The parts of one truck, as the scene wires them (paths inside the truck's template).
struct TransporterComponents {
  engine::Ref<TransporterVisuals> Visuals;
  engine::Ref<TransporterAI> AI;
  engine::Ref<TransporterMovement> Move;
  engine::Ref<TransporterCollision> Collision;
  engine::Ref<Transit::Storage> Storage;

  template <class V>
  void Fields(V& v) {
    v("Visuals", Visuals);
    v("AI", AI);
    v("Move", Move);
    v("Collision", Collision);
    v("Storage", Storage);
  }
};

}  // namespace FENK::Hub::Transit
