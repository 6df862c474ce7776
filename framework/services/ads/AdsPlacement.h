#pragma once
#include <cstdint>
#include <string>

namespace VARN {

// Where in the game an ad is offered; a request carries the enumerator's name.
enum class AdsPlacement : int32_t {
  Shop_ADS = 0,
  Level_Lose = 1,
  Random_Quests_SpeedUp = 2,
  Double_Income = 3,
};

enum class BannerType : int32_t { Top = 0, Bottom = 1 };

inline std::string PlacementName(AdsPlacement placement) {
  switch (placement) {
    case AdsPlacement::Shop_ADS:
      return "Shop_ADS";
    case AdsPlacement::Level_Lose:
      return "Level_Lose";
    case AdsPlacement::Random_Quests_SpeedUp:
      return "Random_Quests_SpeedUp";
    case AdsPlacement::Double_Income:
      return "Double_Income";
  }
  return "Unknown";
}

inline std::string BannerTypeName(BannerType type) {
  return type == BannerType::Top ? "Top" : "Bottom";
}

}  // namespace VARN
