#pragma once
#include <cstdint>

#include "engine/math/BigInteger.h"

namespace FENK {

// The player's balances, read-only; changes go through PlayerController::ChangeItemCount.
class IPlayer {
 public:
  virtual ~IPlayer() = default;
  // Fixed point (the amount times 10^accuracy).
  virtual const engine::BigInteger& SoftCurrency() const = 0;
  virtual int32_t HardCurrency() const = 0;
  virtual int32_t Coins() const = 0;
  virtual int32_t Tokens() const = 0;
};

}  // namespace FENK
