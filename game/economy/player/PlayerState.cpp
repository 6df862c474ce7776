/*
 * Builds a new game's balances from the player database.
 */
#include "game/economy/player/PlayerState.h"

#include "game/economy/BigIntegerExtension.h"
#include "game/economy/database/Databases.h"

namespace FENK {

PlayerState PlayerState::Default() {
  const PlayerDb& db = Databases::Player();
  PlayerState state;
  state.HardCurrency = db.StartHardCurrencyCount;
  // The start count is a whole amount, so it is scaled to fixed point before becoming text.
  state.SoftCurrency =
      BigIntegerExtension::ToProjectAccuracy(engine::BigInteger(db.StartSoftCurrencyCount))
          .ToString();
  state.Coins = db.StartCoinsCount;
  state.Tokens = db.StartTokenCount;
  return state;
}

}  // namespace FENK
