/*
 * Builds the shop's sections and cards once from the shop table, then only refills them.
 * Initialize builds, fills and subscribes; after that a resource trigger, the half-second poll in
 * Update and the end of a purchase all lead to RefreshCards, which reads each lot's state afresh.
 * A tap on a card comes back through Buy, which shares `_waitingLot` with RefreshCards: while it
 * is set, that card shows as waiting and Buy refuses every tap.
 */
#include "game/windows/ShopWindow.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "framework/services/strings/LocaleLoader.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/player/PlayerController.h"
#include "game/purchase/PurchaseController.h"
#include "game/windows/ShopCard.h"

namespace FENK {
namespace {

// Zero stands for a missing player as well as for a currency not listed here, so callers need no
// check of their own.
int32_t Balance(VARN::GameItem currency) {
  if (Game::Player == nullptr) return 0;
  const IPlayer& player = Game::Player->Model();
  switch (currency) {
    case VARN::GameItem::HardCurrency:
      return player.HardCurrency();
    case VARN::GameItem::Coin:
      return player.Coins();
    case VARN::GameItem::Token:
      return player.Tokens();
    default:
      return 0;
  }
}

}  // namespace

void ShopWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  // Cards outlive a close, so opening the same window again refills them instead of adding a
  // second set.
  if (!_built) Build();
  RefreshCards();
  Subscribe(true);
}

void ShopWindow::Closed() {
  Subscribe(false);
  BaseWindow::Closed();
}

void ShopWindow::OnDestroy() {
  Subscribe(false);
  BaseWindow::OnDestroy();
}

// Closed, OnDestroy and the destructor can all run for one window; the `_subscribed` check makes
// the repeats harmless and keeps a second Initialize from registering twice.
void ShopWindow::Subscribe(bool on) {
  if (on == _subscribed) return;
  if (on)
    VARN::Triggers::Register(VARN::TriggerGroup::Resources, this, &ShopWindow::OnTrigger);
  else
    VARN::Triggers::Unregister(VARN::TriggerGroup::Resources, this, &ShopWindow::OnTrigger);
  _subscribed = on;
}

void ShopWindow::OnTrigger(VARN::Trigger, const VARN::TriggerArgs&) { RefreshCards(); }

void ShopWindow::Update(const engine::FrameTime& time) {
  BaseWindow::Update(time);
  // The store's prices arrive a moment after start and the day can turn while the shop is
  // open: a cheap look twice a second keeps every card true.
  _sinceRefresh += time.unscaledDeltaTime;
  if (_sinceRefresh < 0.5) return;
  _sinceRefresh = 0;
  if (IsActive) RefreshCards();
}

void ShopWindow::Build() {
  // Set before the early returns below, so a build that stops early is not tried again on the next
  // opening.
  _built = true;
  engine::RectTransform* list = content.Get();
  if (list == nullptr) {
    engine::Log::Error("ShopWindow: no content to put the lots in");
    return;
  }
  if (Game::Purchase == nullptr) {
    engine::Log::Warning("ShopWindow: no purchase controller in this scene; the shop is empty");
    return;
  }
  const ShopDb& db = Databases::Shop();
  float y = LIST_PADDING;
  for (const ShopBlock& block : db.GetBlocks()) {
    std::vector<const ShopLot*> lots = db.GetLotsInBlock(block.Name);
    // An empty block gets no title and takes no height.
    if (lots.empty()) continue;
    std::string error;
    engine::Node* section = engine::Template::Instantiate(sectionTemplate, list->GetNode(), &error);
    if (section == nullptr) {
      engine::Log::Error("ShopWindow: " + error);
      return;
    }
    section->SetName("Section_" + block.Name);
    // Rounds up to whole rows: 7 lots give (7 + 2) / 3 = 3 rows, and a height of 100 + 3 * 460 + 2
    // * 20 = 1520.
    const int rows = (static_cast<int>(lots.size()) + CARDS_PER_ROW - 1) / CARDS_PER_ROW;
    const float height = SECTION_TITLE_HEIGHT + rows * CARD_HEIGHT + (rows - 1) * CARD_GAP;
    if (auto* rect = section->GetComponent<engine::RectTransform>()) {
      // Stretched across the list and hung from its top edge, so `y` counts downwards and is
      // negated; a width delta of 0 means the full width of the list.
      rect->anchorMin = {0, 1};
      rect->anchorMax = {1, 1};
      rect->pivot = {0.5f, 1};
      rect->anchoredPosition = {0, -y};
      rect->sizeDelta = {0, height};
    }
    if (engine::Node* title = section->Find("Title/Label"))
      if (auto* loader = title->GetComponent<VARN::LocaleLoader>())
        loader->Fill(BLOCK_KEY + block.Name);
    engine::Node* holder = section->Find("Cards");
    // A section template without a "Cards" node takes the cards directly.
    if (holder == nullptr) holder = section;
    for (size_t i = 0; i < lots.size(); ++i) {
      engine::Node* node = engine::Template::Instantiate(cardTemplate, holder, &error);
      ShopCard* card = node != nullptr ? node->GetComponent<ShopCard>() : nullptr;
      if (card == nullptr) {
        engine::Log::Error("ShopWindow: card template: " + (error.empty() ? "no ShopCard" : error));
        return;
      }
      node->SetName("Card_" + lots[i]->Name);
      const int row = static_cast<int>(i) / CARDS_PER_ROW;
      const int column = static_cast<int>(i) % CARDS_PER_ROW;
      // Cards in this row, fewer than CARDS_PER_ROW only in a last, partly filled one: with 7
      // lots, row 2 holds min(3, 7 - 6) = 1.
      const int inRow =
          std::min<int>(CARDS_PER_ROW, static_cast<int>(lots.size()) - row * CARDS_PER_ROW);
      if (auto* rect = node->GetComponent<engine::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {CARD_WIDTH, CARD_HEIGHT};
        // Centres each row by its own count. The step is 290 + 20 = 310, so three cards sit at x =
        // -310, 0 and 310, two at -155 and 155, and a single one at 0.
        rect->anchoredPosition = {(column - (inRow - 1) / 2.0f) * (CARD_WIDTH + CARD_GAP),
                                  -(SECTION_TITLE_HEIGHT + row * (CARD_HEIGHT + CARD_GAP))};
      }
      card->Bind(lots[i]->Name, [this](ShopCard& c) { Buy(c); });
      _cards.push_back(card);
    }
    y += height + SECTION_GAP;
  }
  // The loop leaves a gap after the last section, which is swapped for the bottom padding: one
  // section of 1520 ends with y = 24 + 1520 + 30 = 1574, giving a list height of 1568.
  list->sizeDelta.y = y - SECTION_GAP + LIST_PADDING;
}

ShopCard* ShopWindow::Card(const std::string& lotId) const {
  for (ShopCard* card : _cards)
    if (card->LotId() == lotId) return card;
  return nullptr;
}

void ShopWindow::RefreshCards() {
  if (auto* text = walletHard.Get())
    text->text = std::to_string(Balance(VARN::GameItem::HardCurrency));
  if (auto* text = walletCoins.Get()) text->text = std::to_string(Balance(VARN::GameItem::Coin));
  if (Game::Purchase == nullptr) return;
  IPurchase& model = Game::Purchase->Model();
  for (ShopCard* card : _cards) {
    ShopLotState lot = model.GetLotStateFull(card->LotId());
    // The balance is in the lot's own currency; a lot without data is still refreshed, with 0.
    const int32_t balance = lot.Data ? Balance(lot.Data->CurrencyType) : 0;
    card->Refresh(lot, balance, card->LotId() == _waitingLot);
  }
}

void ShopWindow::Buy(ShopCard& card) {
  // Taps are dropped while a store purchase is pending or the window is inactive or in process.
  if (Game::Purchase == nullptr || !_waitingLot.empty() || !IsActive || IsInProcess) return;
  // Read again at the tap, since the state last drawn on the card can be up to half a second old.
  ShopLotState lot = Game::Purchase->Model().GetLotStateFull(card.LotId());
  if (!lot.Data) return;
  const bool store = lot.Data->Type == LotType::Bank;
  // The store answers later; until then the card waits and no second purchase starts, since
  // the store tracks one purchase at a time.
  if (store) _waitingLot = card.LotId();
  // Comes after `_waitingLot` is set, so the tapped card turns to waiting before the purchase
  // starts.
  RefreshCards();
  // The answer may arrive after the window is destroyed; the Ref then yields null and the callback
  // does nothing.
  engine::Ref<ShopWindow> self(this);
  Game::Purchase->BuyLot(lot, [self, store](bool) {
    ShopWindow* window = self.Get();
    if (window == nullptr) return;
    // Cleared whether or not the purchase succeeded, and before the refresh, or the card would be
    // drawn as waiting once more.
    if (store) window->_waitingLot.clear();
    window->RefreshCards();
  });
}

}  // namespace FENK
