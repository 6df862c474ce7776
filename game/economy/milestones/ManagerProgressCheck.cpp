/*
 * Works out whether the free cards and coins cover the manager levels that the content asks for,
 * and returns one line of text per problem. Problems first finds what can open when manager levels
 * must be affordable, then totals the rewards of the objects that open in a Sources. Shortfall
 * weighs that total against the summed rows of a manager's upgrade table. The total is never spent
 * down: each check sees the full pool, and a last sum compares the gating levels together.
 */
#include "game/economy/milestones/ManagerProgressCheck.h"

#include <algorithm>
#include <map>

#include "game/economy/database/InfrastructureDb.h"
#include "game/economy/database/InfrastructureValidator.h"
#include "game/economy/milestones/MilestonesDb.h"

namespace FENK {

namespace {
// Problems are filed under this path even when the shortfall lies in milestone rewards or start
// coins.
constexpr const char* INFRASTRUCTURE = "Databases/Infrastructure";

struct Sources {
  std::map<std::string, int64_t> cards;  // by manager
  int64_t coins = 0;
};

Sources Count(const MilestonesDb& milestones, const InfrastructureValidator::Reach& reach,
              int32_t startCoins) {
  Sources sources;
  sources.coins = startCoins;
  for (const Milestone& milestone : milestones.Milestones) {
    // Rewards of a building that cannot open are left out; for an open one every milestone counts,
    // whatever its Level.
    if (reach.objects.count(milestone.ObjectId) == 0) continue;
    sources.coins += milestone.Coins;
    for (const ManagerCards& cards : milestone.Cards) sources.cards[cards.ManagerId] += cards.Count;
  }
  return sources;
}

int64_t CardsOf(const Sources& sources, const std::string& managerId) {
  auto it = sources.cards.find(managerId);
  return it == sources.cards.end() ? 0 : it->second;
}

// Returns an empty string when the level is affordable, which callers use as the test. With 20 of
// 30 cards and 400 of 500 coins, both halves appear, joined by a semicolon.
std::string Shortfall(const Manager& manager, int32_t level, const Sources& sources) {
  const int64_t cards = ManagerProgressCheck::CardsTo(manager, level);
  const int64_t coins = ManagerProgressCheck::CoinsTo(manager, level);
  std::string why;
  // CardsTo and CoinsTo clamp to the table, so level 7 of a 5-row table would cost the same as
  // level 5 and could pass without this check.
  if (level > static_cast<int32_t>(manager.Upgrades.size()))
    return "its table ends at level " + std::to_string(manager.Upgrades.size());
  if (CardsOf(sources, manager.Id) < cards)
    why = "milestone rewards give " + std::to_string(CardsOf(sources, manager.Id)) + " of the " +
          std::to_string(cards) + " cards";
  if (sources.coins < coins)
    why += (why.empty() ? "" : "; ") + std::string("the start and the milestones give ") +
           std::to_string(sources.coins) + " of the " + std::to_string(coins) + " coins";
  return why;
}
}  // namespace

// Row i is the price of going from level i to i + 1, so a level sums that many rows: with 2, 4 and
// 8 cards, level 2 needs 6 and level 9 is clamped to 14.
int64_t ManagerProgressCheck::CardsTo(const Manager& manager, int32_t level) {
  int64_t sum = 0;
  // The max comes before the cast because a negative level would become a huge size_t and select
  // the whole table.
  const size_t rows =
      std::min<size_t>(static_cast<size_t>(std::max(0, level)), manager.Upgrades.size());
  for (size_t i = 0; i < rows; ++i) sum += manager.Upgrades[i].Cards;
  return sum;
}

int64_t ManagerProgressCheck::CoinsTo(const Manager& manager, int32_t level) {
  int64_t sum = 0;
  const size_t rows =
      std::min<size_t>(static_cast<size_t>(std::max(0, level)), manager.Upgrades.size());
  for (size_t i = 0; i < rows; ++i) sum += manager.Upgrades[i].Cost;
  return sum;
}

std::vector<std::string> ManagerProgressCheck::Problems(const InfrastructureDb& db,
                                                        const MilestonesDb& milestones,
                                                        int32_t startCoins) {
  std::vector<std::string> problems;
  auto add = [&](const std::string& what) {
    problems.push_back("resource \"" + std::string(INFRASTRUCTURE) + "\": " + what);
  };
  // Rewards are recounted for the reach handed in, so a manager level is judged only by milestones
  // of objects in that reach.
  auto reaches = [&](const Manager& manager, int32_t level,
                     const InfrastructureValidator::Reach& reach) {
    return Shortfall(manager, level, Count(milestones, reach, startCoins)).empty();
  };
  const InfrastructureValidator::Reach reach = InfrastructureValidator::Reachable(db, reaches);
  const InfrastructureValidator::Reach lenient = InfrastructureValidator::Reachable(db);
  const Sources sources = Count(milestones, reach, startCoins);

  // An object missing from the lenient set too is passed over, since affordability is not what
  // keeps it shut.
  for (const auto& object : db.IncomeObjects)
    if (lenient.objects.count(object.Id) && !reach.objects.count(object.Id))
      add("IncomeObjects \"" + object.Id +
          "\".UnlockConditions: never hold with the manager levels that cards and coins in play "
          "allow");
  for (const auto& transport : db.Transport)
    if (lenient.transports.count(transport.Id) && !reach.transports.count(transport.Id))
      add("Transport \"" + transport.Id +
          "\".UnlockConditions: never hold with the manager levels that cards and coins in play "
          "allow");

  // The highest level each manager must reach for something to open.
  std::map<std::string, int32_t> asked;
  auto ask = [&](const UnlockCondition& c) {
    if (c.UnlockConditionType != UnlockConditionType::ManagerLevel) return;
    // Prices are cumulative, so only the highest level counts: gates at 3 and 5 ask for 5, whose
    // cost already includes the first three rows.
    asked[c.Name] = std::max(asked[c.Name], c.Value);
  };
  for (const auto& object : db.IncomeObjects) {
    if (!reach.objects.count(object.Id)) continue;
    for (const auto& c : object.UnlockConditions) ask(c);
    const auto& gates = object.Speed.UnlockConditionsSpeed;
    for (size_t i = 0; i < gates.size(); ++i) {
      ask(gates[i].UnlockCondition);
      const Manager* manager = db.GetManager(gates[i].UnlockCondition.Name);
      if (manager == nullptr) continue;
      std::string why = Shortfall(*manager, gates[i].UnlockCondition.Value, sources);
      if (!why.empty())
        add("IncomeObjects \"" + object.Id + "\".Speed.UnlockConditionsSpeed[" + std::to_string(i) +
            "]: speed level " + std::to_string(gates[i].Level) + " waits for \"" + manager->Id +
            "\" at level " + std::to_string(gates[i].UnlockCondition.Value) +
            ", which it never reaches: " + why);
    }
  }
  for (const auto& transport : db.Transport)
    if (reach.transports.count(transport.Id))
      for (const auto& c : transport.UnlockConditions) ask(c);

  int64_t gatedCoins = 0;
  for (const auto& manager : db.Managers) {
    const bool works =
        reach.objects.count(manager.ObjectId) || reach.transports.count(manager.ObjectId);
    if (!works) continue;
    const int32_t top = static_cast<int32_t>(manager.Upgrades.size());
    std::string why = Shortfall(manager, top, sources);
    if (!why.empty())
      add("Managers \"" + manager.Id + "\".Upgrades: the top level " + std::to_string(top) +
          " is never reached: " + why);
    auto it = asked.find(manager.Id);
    if (it != asked.end()) gatedCoins += CoinsTo(manager, it->second);
  }
  // Each manager may pass alone while the sum fails: with 1000 coins, two gating levels of 600
  // each fit singly but need 1200.
  if (gatedCoins > sources.coins)
    add("Managers: the levels that gate speed levels and unlocks cost " +
        std::to_string(gatedCoins) + " coins together, but the start and the milestones give " +
        std::to_string(sources.coins));
  return problems;
}

}  // namespace FENK
