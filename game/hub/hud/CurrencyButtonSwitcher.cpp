/*
 * Ties a price button's look and usability to the player's balance. Initialize stores the price,
 * subscribes on its first call and redraws through UpdateView, which takes its answer from
 * IsReady. After that OnTrigger repeats the redraw when the matching currency changes or the named
 * manager is upgraded. Unsubscribe ends this by undoing just the registrations its two flags
 * record.
 */
#include "game/hub/hud/CurrencyButtonSwitcher.h"

#include <charconv>

#include "engine/math/BigInteger.h"
#include "game/Game.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/player/PlayerController.h"

namespace FENK {
using VARN::GameItem;
using VARN::Trigger;

namespace {
// Must agree with the balance IsReady reads: types without a case here are priced in soft currency
// there too.
Trigger CurrencyTrigger(GameItem type) {
  switch (type) {
    case GameItem::HardCurrency:
      return Trigger::HardCurrencyChanged;
    case GameItem::Coin:
      return Trigger::CoinsChanged;
    case GameItem::Token:
      return Trigger::TokensChanged;
    default:
      return Trigger::SoftCurrencyChanged;
  }
}
}  // namespace

CurrencyButtonSwitcher::~CurrencyButtonSwitcher() { Unsubscribe(); }

void CurrencyButtonSwitcher::OnDestroy() { Unsubscribe(); }

// Both OnDestroy and the destructor come here; clearing the flags makes the second call do
// nothing.
void CurrencyButtonSwitcher::Unsubscribe() {
  if (_isInitialized)
    VARN::Triggers::Unregister(VARN::TriggerGroup::Resources, this,
                               &CurrencyButtonSwitcher::OnTrigger);
  if (_modelSubscribed)
    VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &CurrencyButtonSwitcher::OnTrigger);
  _isInitialized = _modelSubscribed = false;
}

void CurrencyButtonSwitcher::Initialize(const std::string& currencyValue) {
  // Keeps the manager id already set, whether by the fields or by an earlier call.
  Initialize(currencyValue, _managerId);
}

void CurrencyButtonSwitcher::Initialize(const std::string& currencyValue,
                                        const std::string& managerId) {
  _currencyValue = currencyValue;
  _managerId = managerId;
  // Later calls replace the price and redraw, but must not register the same handler a second
  // time.
  if (!_isInitialized) {
    VARN::Triggers::Register(VARN::TriggerGroup::Resources, this,
                             &CurrencyButtonSwitcher::OnTrigger);
    _isInitialized = true;
    if (!_managerId.empty()) {
      VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &CurrencyButtonSwitcher::OnTrigger);
      _modelSubscribed = true;
    }
  }
  UpdateView();
}

bool CurrencyButtonSwitcher::IsReady() const {
  if (Game::Player == nullptr) return false;
  const IPlayer& player = Game::Player->Model();
  bool ready = false;
  if (_currencyType == GameItem::HardCurrency || _currencyType == GameItem::Coin ||
      _currencyType == GameItem::Token) {
    int32_t price = 0;
    const char* end = _currencyValue.data() + _currencyValue.size();
    auto [last, error] = std::from_chars(_currencyValue.data(), end, price);
    // The whole text must be a number that fits 32 bits: "12a" stops at the "a", so last differs
    // from end and the button stays inactive. Empty text fails as well.
    if (error != std::errc() || last != end) return false;
    int32_t balance = _currencyType == GameItem::HardCurrency ? player.HardCurrency()
                      : _currencyType == GameItem::Coin       ? player.Coins()
                                                              : player.Tokens();
    ready = balance >= price;
  } else {
    // Soft currency is compared as a BigInteger, so its price is not bound to the 32-bit range
    // used above; text that fails to parse counts as not payable.
    auto price = engine::BigInteger::Parse(_currencyValue);
    if (!price) return false;
    ready = player.SoftCurrency() >= *price;
  }
  if (ready && !_managerId.empty()) {
    if (Game::Managers == nullptr) return false;
    ManagerState manager = Game::Managers->Model().GetStateFull(_managerId);
    // With UpgradeCards at 10, 9 cards keep the button inactive and 10 enable it. A state without
    // Data never counts as ready.
    ready = manager.Data && manager.Cards >= manager.Data->UpgradeCards;
  }
  return ready;
}

void CurrencyButtonSwitcher::UpdateView() {
  bool ready = IsReady();
  if (auto* back = _buttonBack.Get()) {
    const std::string& sprite = ready ? _activeButtonBack : _inactiveButtonBack;
    // An empty sprite name leaves the current image in place, so a button may signal its state by
    // colour alone.
    if (!sprite.empty()) back->sprite = sprite;
  }
  engine::Color outline = ready ? _activeColor : _inactiveColor;
  if (auto* o = _currencyTextOutline.Get()) o->effectColor = outline;
  if (!_managerId.empty())
    if (auto* o = _additionalTextOutline.Get()) o->effectColor = outline;
  if (auto* button = _button.Get()) button->interactable = ready;
}

void CurrencyButtonSwitcher::OnTrigger(Trigger trigger, const VARN::TriggerArgs& args) {
  if (trigger == CurrencyTrigger(_currencyType)) {
    UpdateView();
  } else if (trigger == Trigger::ManagerUpgraded && !_managerId.empty() && !args.empty() &&
             args[0] == _managerId) {
    UpdateView();
  }
}

}  // namespace FENK
