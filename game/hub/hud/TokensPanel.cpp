/*
 * Supplies the token balance to ResourcePanel, widened to a BigInteger for the counting and
 * narrowed again for the text.
 */
#include "game/hub/hud/TokensPanel.h"

#include "framework/core/helpers/IntExtension.h"
#include "game/Game.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/player/PlayerController.h"

namespace FENK::Player::UI {

engine::BigInteger TokensPanel::Amount() const {
  return engine::BigInteger(Game::Player ? Game::Player->Model().Tokens() : 0);
}

std::string TokensPanel::Format(const engine::BigInteger& amount) const {
  // The amount must fit 32 bits; an empty ToInt64 result shows as 0.
  return VARN::IntExtension::ToFormatString(static_cast<int32_t>(amount.ToInt64().value_or(0)));
}

}  // namespace FENK::Player::UI
