#pragma once
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/windows/BaseWindow.h"

namespace FENK {

class ShopCard;

// The shop: one section per block of the shop table, holding a card per lot in table order.
// Lots are listed through Game::Purchase's model and bought through Game::Purchase; the cards
// follow the balances, the store's prices and the day's counters while the window is open.
class ShopWindow : public VARN::BaseWindow {
 public:
  // Also when the engine goes without calling OnDestroy (a torn-down world): the trigger bus
  // outlives scenes.
  ~ShopWindow() override { Subscribe(false); }
  std::string TypeName() const override { return "ShopWindow"; }
  static constexpr const char* NAME = "ShopWindow";
  // Card grid in canvas units; the card template is drawn at this size.
  static constexpr float CARD_WIDTH = 290;
  static constexpr float CARD_HEIGHT = 460;
  static constexpr float CARD_GAP = 20;
  static constexpr int CARDS_PER_ROW = 3;
  static constexpr float SECTION_TITLE_HEIGHT = 100;
  static constexpr float SECTION_GAP = 30;
  static constexpr float LIST_PADDING = 24;
  static constexpr const char* BLOCK_KEY = "str_shop_block_";

  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::Text> walletHard;
  engine::Ref<engine::Text> walletCoins;
  std::string sectionTemplate = "Templates/Windows/ShopSection";
  std::string cardTemplate = "Templates/Windows/ShopCard";

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("content", content);
    v("walletHard", walletHard);
    v("walletCoins", walletCoins);
    v("sectionTemplate", sectionTemplate);
    v("cardTemplate", cardTemplate);
  }

  void Initialize(const std::any& data) override;
  void Closed() override;
  // Fills every card again from the model.
  void RefreshCards();
  const std::vector<ShopCard*>& Cards() const { return _cards; }
  ShopCard* Card(const std::string& lotId) const;

 protected:
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void Build();
  void Buy(ShopCard& card);
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void Subscribe(bool on);

  std::vector<ShopCard*> _cards;
  std::string _waitingLot;
  bool _built = false;
  bool _subscribed = false;
  double _sinceRefresh = 0;
};

}  // namespace FENK
