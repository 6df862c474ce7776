#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/services/ads/AdsReward.h"

namespace VARN {

// One kind of ad (rewarded or interstitial) as the client reports on it: each Try raises its
// event with the request's placement as the text.
class AdsRequest {
 public:
  engine::Event<const std::string&> OnShowed;
  engine::Event<const std::string&> OnClicked;
  engine::Event<const std::string&> OnClosed;
  engine::Event<const std::string&, int32_t> OnFailed;
  engine::Event<const std::string&, const std::vector<AdsReward>&> OnRewardReceived;

  std::string Placement;
  std::string AdUnitId;

  void TryOnShowed() { OnShowed.Invoke(Placement); }
  void TryOnClicked() { OnClicked.Invoke(Placement); }
  void TryOnClosed() { OnClosed.Invoke(Placement); }
  void TryOnFailed(int32_t error) { OnFailed.Invoke(Placement, error); }
  void TryOnRewardReceived(const std::vector<AdsReward>& rewards) {
    OnRewardReceived.Invoke(Placement, rewards);
  }
};

}  // namespace VARN
