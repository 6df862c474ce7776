/*
 * Keeps the purchase counters that drive the shop's prices and daily limits. GetLotStateFull joins
 * a lot's saved counters with the shop table into a copy carrying the price text and the lock
 * flag; BuyLot takes such a copy, charges that price and grants the rewards. BuyLot leaves the
 * counters alone: CompletePurchase raises them, so it has to follow a successful purchase.
 * UpdateTimeState zeroes them once their period has passed.
 */
#include "game/purchase/shop/MShop.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/time/WallClock.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/player/PlayerController.h"
#include "game/purchase/shop/ShopCalendar.h"

namespace FENK {
// The rise is a percentage of the base price, not compounded, and is rounded down: base 50 with
// UpdatePct 15 after 3 purchases adds floor(22.5) = 22, giving 72. A lot without a daily limit, or
// without a block, stays at its base price.
int32_t MShop::PriceAfter(const ShopLot& lot, const ShopBlock* block, int32_t purchasesInPeriod) {
  const int32_t base = lot.Price.Quantity;
  if (lot.QuantityMax <= 0 || block == nullptr) return base;
  double rise = std::floor(static_cast<double>(base) *
                           (static_cast<double>(block->UpdatePct) * purchasesInPeriod) / 100.0);
  double price = static_cast<double>(base) + rise;
  // Counters are bounded by the daily limit in play; a damaged one must not wrap the price.
  if (price > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(price);
}

namespace {

// Takes plain digits only, with no sign or spaces. The limit of ten characters fits 2147483647 and
// keeps the 64-bit sum from overflowing; "2147483648" passes the loop and is refused by the range
// check.
bool ParsePrice(const std::string& text, int32_t& price) {
  if (text.empty() || text.size() > 10) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<int32_t>::max()) return false;
  price = static_cast<int32_t>(value);
  return true;
}

}  // namespace

void MShop::Init() {
  Initialize();
  // Needs the loaded record, whose timestamps it compares with the clock.
  UpdateTimeState();
}

ShopState MShop::CreateDefaultState() {
  ShopState state;
  for (const auto& lot : Databases::Shop().GetLots()) state.Lots.emplace_back(lot.Name);
  return state;
}

// A negative count would push PriceAfter below the base price and put off the daily lock, so such
// a record is refused.
bool MShop::AcceptLoadedState(const ShopState& state, std::string& why) {
  for (const auto& lot : state.Lots) {
    if (lot.PurchasesPerDay < 0 || lot.PurchasesPerUpdatePeriod < 0) {
      why = "lot \"" + lot.Id + "\" has a negative purchase count";
      return false;
    }
  }
  for (const auto& saved : state.PurchasedLots) {
    if (saved.Quantity < 0) {
      why = "lot \"" + saved.Id + "\" was bought a negative number of times";
      return false;
    }
  }
  return true;
}

void MShop::UpdateTimeState() {
  const ShopDb& db = Databases::Shop();
  const int64_t now = engine::WallClock::Now();
  const bool lotDue = ShopCalendar::CanBeUpdated(now, State.TimestampLot, db.UpdateLotDaysCount());
  const bool priceDue =
      ShopCalendar::CanBeUpdated(now, State.TimestampPrice, db.UpdatePriceDaysCount());
  if (!lotDue && !priceDue) return;
  // The next period counts from this refresh, not from when the last one ran out: with 3 days, a
  // refresh on day 10 followed by one on day 15 makes day 18 the next.
  if (lotDue) State.TimestampLot = now;
  if (priceDue) State.TimestampPrice = now;
  IsOffersUpdated = true;
  for (auto& lot : State.Lots) {
    if (priceDue) lot.PurchasesPerUpdatePeriod = 0;
    if (lotDue) lot.PurchasesPerDay = 0;
  }
}

bool MShop::IsLotPurchased(const std::string& id) const {
  for (const auto& saved : State.PurchasedLots)
    if (saved.Id == id) return true;
  return false;
}

// The pointer leads into State.Lots and becomes invalid when that vector grows.
ShopLotState* MShop::FindLot(const std::string& id) {
  for (auto& lot : State.Lots)
    if (lot.Id == id) return &lot;
  return nullptr;
}

const ShopLotState* MShop::FindLot(const std::string& id) const {
  return const_cast<MShop*>(this)->FindLot(id);
}

ShopLotState MShop::GetLotStateLight(const std::string& id) const {
  if (const ShopLotState* lot = FindLot(id)) return lot->Clone();
  return ShopLotState(id);
}

ShopLotState MShop::GetLotStateFull(const std::string& id) const {
  ShopLotState state = GetLotStateLight(id);
  const ShopDb& db = Databases::Shop();
  const ShopLot* lot = db.GetLot(id);
  if (lot == nullptr) return state;
  ShopLotData data;
  data.Type = lot->Type;
  data.QuantityMax = lot->QuantityMax;
  data.CurrencyType = lot->Price.Name;
  data.IsInfinite = lot->QuantityMax == 0;
  data.BlockId = lot->BlockId;
  data.Rewards = lot->Rewards;
  // The lot's own icon wins; front() is reached only when there are rewards.
  data.Icon = !lot->Icon.empty() || lot->Rewards.empty() ? lot->Icon : lot->Rewards.front().Icon;
  // With a limit of 3, the third recorded purchase of the day brings the counter to 3 and locks
  // the lot.
  data.IsLocked = !data.IsInfinite && state.PurchasesPerDay >= lot->QuantityMax;
  if (lot->Type == LotType::Shop)
    data.PriceString =
        std::to_string(PriceAfter(*lot, db.GetBlock(lot->BlockId), state.PurchasesPerUpdatePeriod));
  state.Data = std::move(data);
  return state;
}

void MShop::BuyLot(const ShopLotState& lot, const std::function<void(bool)>& onComplete) {
  bool result = false;
  int32_t price = 0;
  // The price is read from the caller's copy, not worked out again. It lies between 0 and the
  // int32 maximum, so negating it below cannot overflow.
  if (!lot.Data || lot.Data->Type != LotType::Shop || !ParsePrice(lot.Data->PriceString, price)) {
    engine::Log::Warning("shop: lot \"" + lot.Id + "\" cannot be bought with currency");
  } else if (Game::Player != nullptr &&
             Game::Player->ChangeItemCount(lot.Data->CurrencyType, -price, "shop", lot.Id)) {
    for (const auto& reward : lot.Data->Rewards)
      Game::Player->ChangeItemCount(reward.Name, reward.Quantity, "shop", lot.Id);
    result = true;
  }
  if (onComplete) onComplete(result);
}

void MShop::CompletePurchase(const std::string& id, bool state) {
  if (!state) return;
  SaveLot(id);
  ShopLotState* lot = FindLot(id);
  // A lot added to the table after this state was made has no counters yet.
  if (lot == nullptr) lot = &State.Lots.emplace_back(ShopLotState{id});
  // Stops at the maximum, since wrapping would give a negative count that AcceptLoadedState
  // refuses on the next load.
  if (lot->PurchasesPerDay < std::numeric_limits<int32_t>::max()) ++lot->PurchasesPerDay;
  if (lot->PurchasesPerUpdatePeriod < std::numeric_limits<int32_t>::max())
    ++lot->PurchasesPerUpdatePeriod;
}

void MShop::SaveLot(const std::string& name) {
  for (auto& saved : State.PurchasedLots) {
    if (saved.Id == name) {
      if (saved.Quantity < std::numeric_limits<int32_t>::max()) ++saved.Quantity;
      return;
    }
  }
  State.PurchasedLots.push_back({name, 1});
}

}  // namespace FENK
