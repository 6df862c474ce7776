#pragma once
#include "game/hub/trucks/StateType.h"

namespace FENK::Hub::Transit {

class TransporterAI;

// One state of a truck's decisions: what it does when a trip ends and when a served storage
// changes.
class IStateAI {
 public:
  explicit IStateAI(TransporterAI& ai) : ownAI(ai) {}
  virtual ~IStateAI() = default;
  virtual StateType OwnType() const = 0;
  // The truck arrived and moved what it could.
  virtual void StateFinished() = 0;
  virtual void StorageUpdated() = 0;

 protected:
  TransporterAI& ownAI;
};

}  // namespace FENK::Hub::Transit
