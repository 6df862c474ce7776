#pragma once
#include "game/hub/hud/ResourcePanel.h"

namespace FENK::Player::UI {

// The top panel's counter of the soft currency, fixed point, in the compact notation.
class SoftCurrencyPanel : public ResourcePanel {
 public:
  std::string TypeName() const override { return "SoftCurrencyPanel"; }

 protected:
  engine::BigInteger Amount() const override;
  std::string Format(const engine::BigInteger& amount) const override;
  VARN::Trigger CounterTrigger() const override { return VARN::Trigger::SoftCurrencyChanged; }
};

}  // namespace FENK::Player::UI
