/*
 * Searches the shop table by name and checks that its contents obey the rules the shop relies on.
 * The lookups return pointers into the table's own vectors, null for an unknown name, so they hold
 * only while those vectors stay unchanged. Validate stops at the first problem and goes through
 * the blocks before the lots, because each lot must name a known block.
 */
#include "game/purchase/shop/ShopDb.h"

#include <set>

namespace FENK {
namespace {

// Lots trade in the player's 32-bit currencies; soft currency is earned, never sold.
bool IsLotCurrency(VARN::GameItem item) {
  return item == VARN::GameItem::HardCurrency || item == VARN::GameItem::Coin ||
         item == VARN::GameItem::Token;
}

std::string LotField(const ShopLot& lot, const std::string& field) {
  return "lot \"" + lot.Name + "\", field " + field;
}

}  // namespace

const ShopLot* ShopDb::GetLot(const std::string& lotName) const {
  for (const auto& lot : lots)
    if (lot.Name == lotName) return &lot;
  return nullptr;
}

const ShopBlock* ShopDb::GetBlock(const std::string& blockName) const {
  for (const auto& block : blocks)
    if (block.Name == blockName) return &block;
  return nullptr;
}

const ShopBlock* ShopDb::GetBlockByLotName(const std::string& lotName) const {
  const ShopLot* lot = GetLot(lotName);
  return GetBlock(lot ? lot->BlockId : std::string());
}

// The result keeps the table's order and is empty for a block that no lot names.
std::vector<const ShopLot*> ShopDb::GetLotsInBlock(const std::string& blockId) const {
  std::vector<const ShopLot*> out;
  for (const auto& lot : lots)
    if (lot.BlockId == blockId) out.push_back(&lot);
  return out;
}

bool ShopDb::Validate(std::string& error) const {
  // With 0, ShopCalendar::CanBeUpdated would already hold on the day of the last refresh, so every
  // refresh that day would clear the counters again.
  if (updateLotDaysCount < 1) {
    error = "field updateLotDaysCount: must be at least 1 day";
    return false;
  }
  if (updatePriceDaysCount < 1) {
    error = "field updatePriceDaysCount: must be at least 1 day";
    return false;
  }
  std::set<std::string> blockNames;
  for (const auto& block : blocks) {
    // insert().second is false for a name already in the set. Duplicates are refused because
    // GetBlock would find only the first.
    if (block.Name.empty() || !blockNames.insert(block.Name).second) {
      error = "block \"" + block.Name +
              "\", field Name: " + (block.Name.empty() ? "empty" : "used twice");
      return false;
    }
    // A negative percentage would make prices fall with each purchase. At the upper end of 1000
    // each purchase adds ten times the base: 20 becomes 220 after one.
    if (block.UpdatePct < 0 || block.UpdatePct > 1000) {
      error = "block \"" + block.Name + "\", field UpdatePct: must be from 0 to 1000";
      return false;
    }
  }
  std::set<std::string> lotNames;
  for (const auto& lot : lots) {
    if (lot.Name.empty() || !lotNames.insert(lot.Name).second) {
      error = LotField(lot, "Name") + ": " + (lot.Name.empty() ? "empty" : "used twice");
      return false;
    }
    // The enum can hold any int32 value, so a number other than the two named ones has to be
    // caught here.
    if (lot.Type != LotType::Bank && lot.Type != LotType::Shop) {
      error = LotField(lot, "Type") + ": not a lot type";
      return false;
    }
    if (!blockNames.count(lot.BlockId)) {
      error = LotField(lot, "BlockId") + ": no block \"" + lot.BlockId + "\"";
      return false;
    }
    if (lot.Rewards.empty()) {
      error = LotField(lot, "Rewards") + ": a lot grants at least one reward";
      return false;
    }
    for (size_t i = 0; i < lot.Rewards.size(); ++i) {
      const Reward& reward = lot.Rewards[i];
      std::string at = LotField(lot, "Rewards[" + std::to_string(i) + "]");
      if (!IsLotCurrency(reward.Name)) {
        error = at + ".Name: not an item a lot can grant";
        return false;
      }
      if (reward.Quantity <= 0) {
        error = at + ".Quantity: must be positive";
        return false;
      }
    }
    if (lot.QuantityMax < 0) {
      error = LotField(lot, "QuantityMax") + ": must not be negative";
      return false;
    }
    // Bank lots skip these checks, as they are paid for through the store and not from Price.
    if (lot.Type == LotType::Shop) {
      if (!IsLotCurrency(lot.Price.Name)) {
        error = LotField(lot, "Price.Name") + ": not a currency a lot can be paid with";
        return false;
      }
      // Zero is allowed and makes a free lot, since any percentage of it is still 0. A negative
      // price would become text with a minus sign, which MShop's ParsePrice refuses.
      if (lot.Price.Quantity < 0) {
        error = LotField(lot, "Price.Quantity") + ": must not be negative";
        return false;
      }
    }
  }
  return true;
}

}  // namespace FENK
