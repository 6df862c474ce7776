/*
 * Feeds the resource panel the player's hard currency balance, zero while no player exists, and
 * formats it as a 32-bit integer, with 0 for an amount ToInt64 cannot convert.
 */
#include "game/hub/hud/HardCurrencyPanel.h"

#include "framework/core/helpers/IntExtension.h"
#include "game/Game.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/player/PlayerController.h"

namespace FENK::Player::UI {

engine::BigInteger HardCurrencyPanel::Amount() const {
  return engine::BigInteger(Game::Player ? Game::Player->Model().HardCurrency() : 0);
}

std::string HardCurrencyPanel::Format(const engine::BigInteger& amount) const {
  return VARN::IntExtension::ToFormatString(static_cast<int32_t>(amount.ToInt64().value_or(0)));
}

}  // namespace FENK::Player::UI
