#pragma once
#include <string>

#include "game/economy/income/ObjectState.h"

namespace FENK {

// The income objects as views see them. States are copies: changing one changes nothing.
class IIncomeObjects {
 public:
  virtual ~IIncomeObjects() = default;
  virtual bool IsUnlocked(const std::string& id) const = 0;
  // Unlocked with an income level above 0.
  virtual bool IsBuilt(const std::string& id) const = 0;
  // The next built object of the same group, wrapping around; the id itself when fewer than two
  // are built, and the first built one when the id itself is not built.
  virtual std::string GetObjectOnRight(const std::string& id) const = 0;
  // The previous built object of the same group, wrapping around; as above otherwise.
  virtual std::string GetObjectOnLeft(const std::string& id) const = 0;
  // Without `Data`; an object without entry reads as level 0, speed level 0.
  virtual ObjectState GetStateLight(const std::string& id) const = 0;
  // With only the speed values of `Data`; an id the database does not know gets the light copy.
  virtual ObjectState GetStateWithUpgradeSpeedData(const std::string& id) const = 0;
  // With every value of `Data`; an id the database does not know gets the light copy.
  virtual ObjectState GetStateFull(const std::string& id) const = 0;
};

}  // namespace FENK
