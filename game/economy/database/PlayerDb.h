#pragma once
#include <cstdint>
#include <string>

#include "framework/core/root/VarnDataAsset.h"

namespace FENK {

// The balances of a new game, from "Databases/Player". `StartSoftCurrencyCount` is whole currency
// (not fixed point).
class PlayerDb : public VARN::VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "Databases/Player";

  int32_t StartHardCurrencyCount = 0;
  int32_t StartSoftCurrencyCount = 0;
  int32_t StartCoinsCount = 0;
  int32_t StartTokenCount = 0;
  // The shortest absence, in minutes, that the welcome-back window greets.
  int32_t TimeSkipOfflineIncomeWindow = 0;

  // Balances are never negative, so neither is a start balance.
  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("StartHardCurrencyCount", StartHardCurrencyCount);
    v("StartSoftCurrencyCount", StartSoftCurrencyCount);
    v("StartCoinsCount", StartCoinsCount);
    v("StartTokenCount", StartTokenCount);
    v("TimeSkipOfflineIncomeWindow", TimeSkipOfflineIncomeWindow);
  }
};

}  // namespace FENK
