#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UiFields.h"
#include "framework/core/helpers/GameItem.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"

namespace FENK {

// A price button that shows at a glance whether the player can pay: the active look and a
// usable button while the balance covers the price (and, for a manager's level-up, the manager
// holds the cards it needs), the inactive look and an inert button otherwise. It follows the
// balance from its first initialisation until it is destroyed.
class CurrencyButtonSwitcher : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "CurrencyButtonSwitcher"; }
  ~CurrencyButtonSwitcher() override;

  VARN::GameItem _currencyType = VARN::GameItem::SoftCurrency;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _buttonBack;
  std::string _activeButtonBack;
  std::string _inactiveButtonBack;
  engine::Ref<engine::Outline> _currencyTextOutline;
  engine::Ref<engine::Outline> _additionalTextOutline;
  engine::Color _activeColor = engine::Color::Hex(0x2A8A43);
  engine::Color _inactiveColor = engine::Color::Hex(0x7D8894);
  std::string _managerId;

  template <class V>
  void Fields(V& v) {
    v("_currencyType", _currencyType);
    v("_button", _button);
    v("_buttonBack", _buttonBack);
    v("_activeButtonBack", _activeButtonBack);
    v("_inactiveButtonBack", _inactiveButtonBack);
    v("_currencyTextOutline", _currencyTextOutline);
    v("_additionalTextOutline", _additionalTextOutline);
    v("_activeColor", _activeColor);
    v("_inactiveColor", _inactiveColor);
    v("_managerId", _managerId);
  }

  // `currencyValue` is the price as plain decimal text (fixed point for soft currency).
  void Initialize(const std::string& currencyValue);
  void Initialize(const std::string& currencyValue, const std::string& managerId);
  void UpdateView();
  // The price can be paid now.
  bool IsReady() const;
  const std::string& CurrencyValue() const { return _currencyValue; }

 protected:
  void OnDestroy() override;

 private:
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void Unsubscribe();

  std::string _currencyValue;
  bool _isInitialized = false;
  bool _modelSubscribed = false;
};

}  // namespace FENK
