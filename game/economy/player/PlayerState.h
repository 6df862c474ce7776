#pragma once
#include <cstdint>
#include <string>

namespace FENK {

// The player's balances as saved under "player". None is ever negative.
struct PlayerState {
  int32_t HardCurrency = 0;
  // Plain decimal text of the fixed-point amount; brought up to date only when the player saves.
  std::string SoftCurrency = "0";
  int32_t Coins = 0;
  int32_t Tokens = 0;

  // A new game's balances, from the player asset.
  static PlayerState Default();

  template <class V>
  void Fields(V& v) {
    v("HardCurrency", HardCurrency);
    v("SoftCurrency", SoftCurrency);
    v("Coins", Coins);
    v("Tokens", Tokens);
  }
};

}  // namespace FENK
