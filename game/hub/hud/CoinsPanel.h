#pragma once
#include "game/hub/hud/ResourcePanel.h"

namespace FENK::Player::UI {

// The top panel's counter of the coins.
class CoinsPanel : public ResourcePanel {
 public:
  std::string TypeName() const override { return "CoinsPanel"; }

 protected:
  engine::BigInteger Amount() const override;
  std::string Format(const engine::BigInteger& amount) const override;
  VARN::Trigger CounterTrigger() const override { return VARN::Trigger::CoinsChanged; }
};

}  // namespace FENK::Player::UI
