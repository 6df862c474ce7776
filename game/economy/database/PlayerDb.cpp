/*
 * Rejects a start value below zero and names the first such field in table order; zero passes.
 */
#include "game/economy/database/PlayerDb.h"

#include <utility>

namespace FENK {

bool PlayerDb::Validate(std::string& error) const {
  // A field is checked only if it is listed here, and its text is what the error shows.
  const std::pair<const char*, int32_t> balances[] = {
      {"StartHardCurrencyCount", StartHardCurrencyCount},
      {"StartSoftCurrencyCount", StartSoftCurrencyCount},
      {"StartCoinsCount", StartCoinsCount},
      {"StartTokenCount", StartTokenCount},
      {"TimeSkipOfflineIncomeWindow", TimeSkipOfflineIncomeWindow},
  };
  for (const auto& [field, value] : balances) {
    if (value < 0) {
      error = std::string(field) + ": must not be negative, is " + std::to_string(value);
      return false;
    }
  }
  return true;
}

}  // namespace FENK
