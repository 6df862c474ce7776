#pragma once
#include "game/windows/UpgradeObjectPanel.h"

namespace FENK {

// The income levels of a building; the multiplier is what each level adds to the income.
class UpgradeObjectIncomePanel : public UpgradeObjectPanel {
 public:
  std::string TypeName() const override { return "UpgradeObjectIncomePanel"; }
  void InitView(const std::string& id) override;
  void UpdateView(const ObjectState& data) override;
};

}  // namespace FENK
