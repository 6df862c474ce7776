#pragma once
#include "game/hub/hud/ResourcePanel.h"

namespace FENK::Player::UI {

// The top panel's counter of the tokens.
class TokensPanel : public ResourcePanel {
 public:
  std::string TypeName() const override { return "TokensPanel"; }

 protected:
  engine::BigInteger Amount() const override;
  std::string Format(const engine::BigInteger& amount) const override;
  VARN::Trigger CounterTrigger() const override { return VARN::Trigger::TokensChanged; }
};

}  // namespace FENK::Player::UI
