#pragma once
#include <cstdint>

namespace VARN {

enum class GameItem : int32_t {
  Empty = 0,
  SoftCurrency = 1,
  HardCurrency = 2,
  Coin = 3,
  Token = 4
};

// A kind of item and a 32-bit quantity: prices and rewards of lots.
struct Item {
  GameItem Name = GameItem::Empty;
  int32_t Quantity = 0;

  Item Clone() const { return *this; }

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Quantity", Quantity);
  }
};

}  // namespace VARN
