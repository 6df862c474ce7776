/*
 * Turns a shop lot's state into a card and passes allowed taps to the shop window. Describe works
 * out a Look from the lot and the balance without touching any widget; Refresh stores that Look
 * and draws it. Bind must supply the lot id and the buy callback before a tap can do anything.
 * OnClick decides from the stored Look and waiting flag, so it agrees with what was last drawn.
 */
#include "game/windows/ShopCard.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/database/Databases.h"
#include "game/purchase/shop/MShop.h"

namespace FENK {
namespace {

// Face and base colours go in pairs: READY for a lot priced in game currency, MONEY for a Bank
// lot, OFF for one that cannot be bought now.
const engine::Color FACE_READY = engine::Color::Hex(0x4FC96A);
const engine::Color BASE_READY = engine::Color::Hex(0x36A853);
const engine::Color FACE_MONEY = engine::Color::Hex(0x43A8F5);
const engine::Color BASE_MONEY = engine::Color::Hex(0x2D86D6);
const engine::Color FACE_OFF = engine::Color::Hex(0xAEB8C4);
const engine::Color BASE_OFF = engine::Color::Hex(0x8B96A3);

std::string ButtonIcon(VARN::GameItem currency) {
  switch (currency) {
    case VARN::GameItem::HardCurrency:
      return "Sprites/Icons/HardCurrencyButton";
    case VARN::GameItem::Coin:
      return "Sprites/Icons/CoinButton";
    case VARN::GameItem::Token:
      return "Sprites/Icons/TokenButton";
    // Any currency not listed above gets the soft currency icon.
    default:
      return "Sprites/Icons/SoftCurrencyButton";
  }
}

}  // namespace

ShopCard::Look ShopCard::Describe(const ShopLotState& lot, int32_t balance) {
  Look look;
  // A lot without data yields the default Look.
  if (!lot.Data) return look;
  const ShopLotData& data = *lot.Data;
  look.priceText = data.PriceString;
  look.soldOut = data.IsLocked;
  if (!data.IsInfinite && !data.IsLocked) {
    look.limitKey = LEFT_KEY;
    // Purchases left today: a maximum of 5 with 2 bought gives "3". An infinite lot shows no limit
    // unless it is locked.
    look.limitParameter = std::to_string(data.QuantityMax - lot.PurchasesPerDay);
  } else if (data.IsLocked) {
    look.limitKey = SOLD_OUT_KEY;
  }
  // Bank lots leave here because their price is not paid from the balance: no currency icon, no
  // comparison, no next price.
  if (data.Type == LotType::Bank) {
    look.affordable = !data.IsLocked;
    return look;
  }
  look.priceIcon = ButtonIcon(data.CurrencyType);
  int64_t price = 0;
  // Reads the price digit by digit, "250" going 2, 25, 250. It counts on a string of digits only;
  // an empty one means a price of 0.
  for (char c : data.PriceString) price = price * 10 + (c - '0');
  look.affordable = !data.IsLocked && balance >= price;
  const ShopDb& db = Databases::Shop();
  if (const ShopLot* table = db.GetLot(lot.Id)) {
    // Asks for the price as if one more purchase had been made in this period, and keeps it just
    // when it differs from the current one.
    const int32_t after =
        MShop::PriceAfter(*table, db.GetBlock(table->BlockId), lot.PurchasesPerUpdatePeriod + 1);
    if (after != price) look.nextPrice = std::to_string(after);
  }
  return look;
}

void ShopCard::Bind(const std::string& lotId, std::function<void(ShopCard&)> onBuy) {
  _lotId = lotId;
  _onBuy = std::move(onBuy);
  if (auto* loader = title.Get()) loader->Fill(NAME_KEY + lotId);
  // The listener is added once, while the callback above is replaced at each Bind; OnClick reads
  // the callback at the tap, so a rebound card uses the new one.
  if (auto* button = priceButton.Get(); button != nullptr && !_hooked) {
    // Listeners are replaced, never stacked: a card is bound once per window.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &ShopCard::OnClick);
    _hooked = true;
  }
}

void ShopCard::Refresh(const ShopLotState& lot, int32_t balance, bool waiting) {
  _look = Describe(lot, balance);
  _waiting = waiting;
  const bool money = lot.Data && lot.Data->Type == LotType::Bank;
  if (lot.Data) {
    if (auto* image = icon.Get()) image->sprite = lot.Data->Icon;
    const auto& rewards = lot.Data->Rewards;
    const size_t shown = std::min(rewards.size(), rewardSlots.size());
    // The slots of a card are centred as a group, whatever number of rewards it shows; each
    // is as wide as its icon and its amount, so "6000" beside a second reward never runs into
    // the second one's icon.
    const float iconWidth = 52.0f, gap = 14.0f, fallback = 120.0f;
    // The fallback width stays for a slot with no amount text or one that measures zero.
    std::vector<float> widths(shown, fallback);
    for (size_t i = 0; i < shown; ++i) {
      engine::Node* slot = rewardSlots[i].Get();
      engine::Node* amount = slot != nullptr ? slot->Find("Amount") : nullptr;
      auto* text = amount != nullptr ? amount->GetComponent<engine::Text>() : nullptr;
      if (text == nullptr) continue;
      text->text = std::to_string(rewards[i].Quantity);
      // Measured after the text is set, since the width depends on the new amount.
      const float width = text->PreferredSize(0, 0);
      if (width > 0) widths[i] = iconWidth + width + 4.0f;
    }
    // shown is unsigned, so without the check zero rewards would wrap round to a huge width.
    float total = shown > 0 ? (shown - 1) * gap : 0;
    for (float width : widths) total += width;
    // x is the left edge of the next slot. Widths 100 and 120 with the gap of 14 total 234: x
    // starts at -117, the first centre is -67, x moves to -3, the second centre is 57 and the
    // group ends at 117.
    float x = -total / 2;
    for (size_t i = 0; i < rewardSlots.size(); ++i) {
      engine::Node* slot = rewardSlots[i].Get();
      if (slot == nullptr) continue;
      slot->SetActive(i < shown);
      if (i >= shown) continue;
      if (auto* rect = slot->GetComponent<engine::RectTransform>()) {
        rect->sizeDelta.x = widths[i];
        rect->anchoredPosition.x = x + widths[i] / 2;
      }
      x += widths[i] + gap;
      if (engine::Node* slotIcon = slot->Find("Icon"))
        if (auto* image = slotIcon->GetComponent<engine::Image>()) image->sprite = rewards[i].Icon;
    }
  }
  if (auto* text = priceText.Get()) text->text = waiting ? WAITING_TEXT : _look.priceText;
  if (auto* image = priceIcon.Get()) {
    image->sprite = _look.priceIcon;
    image->GetNode()->SetActive(!_look.priceIcon.empty() && !waiting);
  }
  if (auto* text = priceText.Get())
    if (auto* rect = text->GetNode()->GetComponent<engine::RectTransform>())
      rect->anchoredPosition.x = _look.priceIcon.empty() || waiting ? 0.0f : 30.0f;
  const bool offered = _look.affordable && !waiting;
  if (auto* face = priceFace.Get())
    face->color = offered ? (money ? FACE_MONEY : FACE_READY) : FACE_OFF;
  if (auto* base = priceBase.Get())
    base->color = offered ? (money ? BASE_MONEY : BASE_READY) : BASE_OFF;
  if (auto* button = priceButton.Get()) button->SetInteractable(offered);
  if (auto* loader = limit.Get()) {
    loader->GetNode()->SetActive(!_look.limitKey.empty());
    if (!_look.limitKey.empty()) loader->Fill(_look.limitKey, {_look.limitParameter});
  }
  if (auto* loader = next.Get()) {
    // A sold-out lot hides its next price even when there is one.
    loader->GetNode()->SetActive(!_look.nextPrice.empty() && !_look.soldOut);
    if (!_look.nextPrice.empty()) loader->Fill(NEXT_KEY, {_look.nextPrice});
  }
  if (auto* node = soldOut.Get()) node->SetActive(_look.soldOut);
}

void ShopCard::OnClick() {
  // Repeats the button's own condition, and guards against an empty callback, which would throw
  // when called.
  if (_waiting || !_look.affordable || !_onBuy) return;
  _onBuy(*this);
}

void ShopCard::OnDestroy() {
  // Takes the card off the button's listeners, so a button that outlives it does not call a
  // destroyed card.
  if (auto* button = priceButton.Get(); button != nullptr && _hooked)
    button->onClick.RemoveListener(this, &ShopCard::OnClick);
  _hooked = false;
}

}  // namespace FENK
