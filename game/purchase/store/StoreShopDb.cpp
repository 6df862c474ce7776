/*
 * Searches the store table and checks it in two ways: Validate looks at the table alone and stops
 * at the first problem, while CheckAgainst compares it with the shop table and collects all
 * mismatches it finds. Lots are matched with the shop by Name and with the store by product id.
 * Returned lot pointers lead into the table's own vector and hold only while it is unchanged.
 */
#include "game/purchase/store/StoreShopDb.h"

#include <set>

#include "game/purchase/shop/ShopDb.h"

namespace FENK {

const StoreLot* StoreShopDb::GetLot(const std::string& lotName) const {
  for (const auto& lot : lots)
    if (lot.Name == lotName) return &lot;
  return nullptr;
}

const StoreLot* StoreShopDb::GetLotByProductName(const std::string& productName) const {
  // Validate does not require an IOS id, so without this guard an empty name would match the first
  // lot lacking one.
  if (productName.empty()) return nullptr;
  for (const auto& lot : lots)
    if (lot.IOS == productName || lot.Android == productName) return &lot;
  return nullptr;
}

// Only the Android id counts, because it is the one passed to the purchase manager;
// GetLotByProductName accepts either id.
bool StoreShopDb::IsExistProduct(const std::string& productName) const {
  if (productName.empty()) return false;
  for (const auto& lot : lots)
    if (lot.Android == productName) return true;
  return false;
}

std::vector<std::string> StoreShopDb::ProductIds() const {
  std::vector<std::string> ids;
  for (const auto& lot : lots) ids.push_back(lot.Android);
  return ids;
}

bool StoreShopDb::Validate(std::string& error) const {
  std::set<std::string> names, products;
  for (const auto& lot : lots) {
    std::string at = "lot \"" + lot.Name + "\", field ";
    if (lot.Name.empty() || !names.insert(lot.Name).second) {
      error = at + "Name: " + (lot.Name.empty() ? "empty" : "used twice");
      return false;
    }
    if (lot.Android.empty()) {
      error = at + "Android: a store lot needs its product id";
      return false;
    }
    // GetLotByProductName returns the first match, so with a shared id a purchase of the second
    // lot would grant the first lot's rewards.
    if (!products.insert(lot.Android).second) {
      error = at + "Android: product id \"" + lot.Android + "\" is sold by another lot too";
      return false;
    }
    if (lot.Price.empty()) {
      error = at + "Price: the fallback price text is empty";
      return false;
    }
    if (lot.Rewards.empty()) {
      error = at + "Rewards: a lot grants at least one reward";
      return false;
    }
    for (size_t i = 0; i < lot.Rewards.size(); ++i) {
      const Reward& r = lot.Rewards[i];
      std::string where = at + "Rewards[" + std::to_string(i) + "]";
      if (r.Name != VARN::GameItem::HardCurrency && r.Name != VARN::GameItem::Coin &&
          r.Name != VARN::GameItem::Token) {
        error = where + ".Name: not an item a lot can grant";
        return false;
      }
      // A quantity of 0 would grant nothing, and a negative one would ask for items to be taken
      // away.
      if (r.Quantity <= 0) {
        error = where + ".Quantity: must be positive";
        return false;
      }
    }
  }
  return true;
}

std::vector<std::string> StoreShopDb::CheckAgainst(const ShopDb& shop) const {
  std::vector<std::string> problems;
  // Compares item and quantity position by position and ignores icons, so the same rewards in
  // another order count as different.
  auto same = [](const std::vector<Reward>& a, const std::vector<Reward>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].Name != b[i].Name || a[i].Quantity != b[i].Quantity) return false;
    return true;
  };
  // The player sees the shop's reward list but receives the store's, so each bank lot needs a
  // store lot with equal rewards.
  for (const auto& lot : shop.GetLots()) {
    if (lot.Type != LotType::Bank) continue;
    const StoreLot* store = GetLot(lot.Name);
    if (store == nullptr)
      problems.push_back("bank lot \"" + lot.Name + "\" has no store lot in " +
                         std::string(RESOURCE_PATH));
    else if (!same(lot.Rewards, store->Rewards))
      problems.push_back("lot \"" + lot.Name + "\", field Rewards: the shop shows other rewards " +
                         "than the store grants");
  }
  // The reverse pass finds store lots that no bank lot leads to; rewards were already compared
  // above.
  for (const auto& store : lots) {
    const ShopLot* lot = shop.GetLot(store.Name);
    if (lot == nullptr || lot->Type != LotType::Bank)
      problems.push_back("store lot \"" + store.Name + "\" is not a bank lot of " +
                         std::string(ShopDb::RESOURCE_PATH));
  }
  return problems;
}

}  // namespace FENK
