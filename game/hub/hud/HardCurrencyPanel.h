#pragma once
#include "game/hub/hud/ResourcePanel.h"

namespace FENK::Player::UI {

// The top panel's counter of the hard currency.
class HardCurrencyPanel : public ResourcePanel {
 public:
  std::string TypeName() const override { return "HardCurrencyPanel"; }

 protected:
  engine::BigInteger Amount() const override;
  std::string Format(const engine::BigInteger& amount) const override;
  VARN::Trigger CounterTrigger() const override { return VARN::Trigger::HardCurrencyChanged; }
};

}  // namespace FENK::Player::UI
