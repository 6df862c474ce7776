/*
 * Common part of the building upgrade panels. A derived panel sets _onUpgrade and passes its
 * level, band, factor and cost to the protected UpdateView, which paints them; a click runs the
 * callback and plays feedback for its result. The band last shown is remembered so that the
 * progress bar is set up again just when the band changes.
 */
#include "game/windows/UpgradeObjectPanel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/windows/PurchaseFeedback.h"

namespace FENK {

std::string UpgradeObjectPanel::FormatFactor(float factor) {
  // Two decimals at most and no trailing zeros: x2, x1.5, x1.15.
  char buffer[32];
  // The fixed two decimals guarantee a point for finite values, which stops the zero trimming
  // before the whole part: 10 goes "10.00", "10.", "10", and 1.5 goes "1.50", "1.5".
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(factor));
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return "x" + text;
}

void UpgradeObjectPanel::InitView(const std::string& id) {
  // The -1 values differ from any real band, so the next UpdateView sets up the bar even if the
  // new building's band has the same limits.
  if (id != _id) _startLevel = _finalLevel = -1;  // another building: its band starts afresh
  _id = id;
  const std::string key = "str_upgrade_object_income_" + id + "_header";
  if (auto* header = _upgradeHeader.Get()) header->Fill(key);
  if (auto* desc = _upgradeDesc.Get()) desc->Fill(key);
  if (auto* button = _upgradeButton.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &UpgradeObjectPanel::OnUpgradeClicked);
  }
}

void UpgradeObjectPanel::OnUpgradeClicked() {
  // Until a derived panel has supplied the callback, a click does nothing, not even feedback.
  if (!_onUpgrade) return;
  const bool bought = _onUpgrade();
  engine::Node* button = _upgradeButton ? _upgradeButton->GetNode() : nullptr;
  PurchaseFeedback::Play(bought, button, _buttonSwitcher.Get());
}

void UpgradeObjectPanel::UpdateView(int32_t currentLevel, int32_t startLevel, int32_t finalLevel,
                                    float inc, const engine::BigInteger& upgradeCost) {
  auto* bar = _progressBar.Get();
  // The bar counts from the start of the band, not from level zero: a band of 10 to 25 at level 13
  // gives a length of 15 and a position of 3.
  if (startLevel != _startLevel || finalLevel != _finalLevel) {
    _startLevel = startLevel;
    _finalLevel = finalLevel;
    if (bar != nullptr) bar->Initialize(finalLevel - startLevel, currentLevel - startLevel);
  }
  if (auto* label = _levelCurrent.Get())
    label->Fill("str_level_abbreviated", {std::to_string(currentLevel)});
  if (auto* label = _levelNext.Get())
    label->Fill("str_level_abbreviated", {std::to_string(finalLevel)});
  if (auto* label = _inc.Get()) label->text = FormatFactor(inc);
  if (bar != nullptr) bar->UpdateSlider(currentLevel - startLevel);
  if (auto* label = _upgradeCost.Get())
    label->text = BigIntegerExtension::ToFormatString(upgradeCost);
  // The switcher receives the cost through ToString, not the formatted text made for the label.
  if (auto* switcher = _buttonSwitcher.Get()) switcher->Initialize(upgradeCost.ToString());
}

}  // namespace FENK
