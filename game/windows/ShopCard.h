#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/services/strings/LocaleLoader.h"
#include "game/purchase/shop/ShopState.h"

namespace FENK {

// One lot of the shop window: its picture, what it grants, its price button (green while the
// player can pay, grey while not, waiting while the store works), how many are left today and
// what the next one will cost. The window fills it from the lot's full state.
class ShopCard : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "ShopCard"; }

  engine::Ref<VARN::LocaleLoader> title;
  engine::Ref<engine::Image> icon;
  // Up to three reward slots, each with an "Icon" image and an "Amount" text.
  std::vector<engine::Ref<engine::Node>> rewardSlots;
  engine::Ref<engine::Button> priceButton;
  engine::Ref<engine::Image> priceFace;
  engine::Ref<engine::Image> priceBase;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Image> priceIcon;
  engine::Ref<VARN::LocaleLoader> limit;
  engine::Ref<VARN::LocaleLoader> next;
  engine::Ref<engine::Node> soldOut;

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("icon", icon);
    v("rewardSlots", rewardSlots);
    v("priceButton", priceButton);
    v("priceFace", priceFace);
    v("priceBase", priceBase);
    v("priceText", priceText);
    v("priceIcon", priceIcon);
    v("limit", limit);
    v("next", next);
    v("soldOut", soldOut);
  }

  // What the card shows, worked out from a lot's full state and the player's balances.
  struct Look {
    std::string priceText;
    std::string priceIcon;  // empty for real-money lots
    bool affordable = false;
    bool soldOut = false;
    std::string limitKey;  // empty: no daily limit
    std::string limitParameter;
    std::string nextPrice;  // empty: the price does not rise
  };
  static Look Describe(const ShopLotState& lot, int32_t balance);

  // `onBuy` runs when the player taps an offered price.
  void Bind(const std::string& lotId, std::function<void(ShopCard&)> onBuy);
  // Fills the card from the lot's state; a waiting card keeps its button inert.
  void Refresh(const ShopLotState& lot, int32_t balance, bool waiting);
  const std::string& LotId() const { return _lotId; }
  const Look& Shown() const { return _look; }

  static constexpr const char* NAME_KEY = "str_shop_lot_";
  static constexpr const char* LEFT_KEY = "str_shop_left_today";
  static constexpr const char* SOLD_OUT_KEY = "str_shop_sold_out";
  static constexpr const char* NEXT_KEY = "str_shop_next_price";
  static constexpr const char* WAITING_TEXT = "\u2026";

 protected:
  void OnDestroy() override;

 private:
  void OnClick();

  std::string _lotId;
  std::function<void(ShopCard&)> _onBuy;
  Look _look;
  bool _waiting = false;
  bool _hooked = false;
};

}  // namespace FENK
