#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/services/strings/LocaleLoader.h"
#include "game/economy/income/ObjectState.h"
#include "game/hub/hud/CurrencyButtonSwitcher.h"
#include "game/windows/SliderView.h"

namespace FENK {

// One upgrade of a building in its window: what it is, the level band the player is in (from
// the band's first level to the one that ends it, with a bar of the way through), what the next
// level multiplies and what it costs.
class UpgradeObjectPanel : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "UpgradeObjectPanel"; }

  engine::Ref<VARN::LocaleLoader> _upgradeHeader;
  engine::Ref<VARN::LocaleLoader> _upgradeDesc;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<CurrencyButtonSwitcher> _buttonSwitcher;
  engine::Ref<engine::Text> _upgradeCost;
  engine::Ref<SliderView> _progressBar;
  engine::Ref<VARN::LocaleLoader> _levelCurrent;
  engine::Ref<VARN::LocaleLoader> _levelNext;
  engine::Ref<engine::Text> _inc;

  template <class V>
  void Fields(V& v) {
    v("_upgradeHeader", _upgradeHeader);
    v("_upgradeDesc", _upgradeDesc);
    v("_upgradeButton", _upgradeButton);
    v("_buttonSwitcher", _buttonSwitcher);
    v("_upgradeCost", _upgradeCost);
    v("_progressBar", _progressBar);
    v("_levelCurrent", _levelCurrent);
    v("_levelNext", _levelNext);
    v("_inc", _inc);
  }

  virtual void InitView(const std::string& id);
  virtual void UpdateView(const ObjectState& data) {}
  int32_t StartLevel() const { return _startLevel; }
  int32_t FinalLevel() const { return _finalLevel; }

  // The multiplier as the panel shows it: "x1.15".
  static std::string FormatFactor(float factor);

 protected:
  void UpdateView(int32_t currentLevel, int32_t startLevel, int32_t finalLevel, float inc,
                  const engine::BigInteger& upgradeCost);

  std::function<bool()> _onUpgrade;
  std::string _id;
  int32_t _startLevel = -1;
  int32_t _finalLevel = -1;

 private:
  void OnUpgradeClicked();
};

}  // namespace FENK
