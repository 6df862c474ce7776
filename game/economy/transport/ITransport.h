#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "game/economy/transport/TransportUnit.h"

namespace FENK {

// The transports as trucks, storages and windows see them. States are copies: changing one
// changes nothing.
class ITransport {
 public:
  virtual ~ITransport() = default;
  virtual bool IsUnlock(const std::string& id) const = 0;
  // Unlocked with a level above 0: its truck drives.
  virtual bool IsHire(const std::string& id) const = 0;
  // (current, maximum) barrels; (0, 0) for an id the database does not know.
  virtual std::pair<int32_t, int32_t> GetCapacity(const std::string& id) const = 0;
  // Without `Data`; a transport without entry reads as level 0, `Undefined`.
  virtual TransportUnit GetStateLight(const std::string& id) const = 0;
  // With `Data`; an id the database does not know gets the light copy.
  virtual TransportUnit GetStateFull(const std::string& id) const = 0;
};

}  // namespace FENK
