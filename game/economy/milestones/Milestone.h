#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/milestones/ManagerCards.h"

namespace FENK {

// What a building pays out once, when its income level reaches `Level`.
struct Milestone {
  std::string ObjectId;
  int32_t Level = 0;
  int32_t Coins = 0;
  std::vector<ManagerCards> Cards;

  template <class V>
  void Fields(V& v) {
    v("ObjectId", ObjectId);
    v("Level", Level);
    v("Coins", Coins);
    v("Cards", Cards);
  }

  // Several rewards paid at once, as one: coins added, cards added per manager in the order
  // they first appear. Building and level are those of the last one.
  static Milestone Sum(const std::vector<Milestone>& rewards) {
    Milestone sum;
    for (const Milestone& reward : rewards) {
      sum.ObjectId = reward.ObjectId;
      sum.Level = reward.Level;
      sum.Coins += reward.Coins;
      for (const ManagerCards& cards : reward.Cards) {
        auto same = std::find_if(sum.Cards.begin(), sum.Cards.end(), [&](const ManagerCards& c) {
          return c.ManagerId == cards.ManagerId;
        });
        if (same == sum.Cards.end())
          sum.Cards.push_back(cards);
        else
          same->Count += cards.Count;
      }
    }
    return sum;
  }
};

}  // namespace FENK
