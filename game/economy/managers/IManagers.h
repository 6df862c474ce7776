#pragma once
#include <string>

#include "game/economy/managers/ManagerState.h"

namespace FENK {

// The managers as the rest of the game sees them. States are copies: changing one changes
// nothing.
class IManagers {
 public:
  virtual ~IManagers() = default;
  virtual bool IsHire(const std::string& id) const = 0;
  // Without `Data`; a manager without entry reads as level 0 with no cards.
  virtual ManagerState GetStateLight(const std::string& id) const = 0;
  // With `Data`; an id the database does not know gets the light copy.
  virtual ManagerState GetStateFull(const std::string& id) const = 0;
};

}  // namespace FENK
