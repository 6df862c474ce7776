/*
 * Supplies the soft currency balance and its text, while ResourcePanel does the counting and
 * redrawing.
 */
#include "game/hub/hud/SoftCurrencyPanel.h"

#include "framework/core/helpers/IntExtension.h"
#include "game/Game.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/player/PlayerController.h"

namespace FENK::Player::UI {

engine::BigInteger SoftCurrencyPanel::Amount() const {
  // Before a player controller exists the panel gets a default amount.
  return Game::Player ? Game::Player->Model().SoftCurrency() : engine::BigInteger{};
}

std::string SoftCurrencyPanel::Format(const engine::BigInteger& amount) const {
  return BigIntegerExtension::ToFormatString(amount);
}

}  // namespace FENK::Player::UI
