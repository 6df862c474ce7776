#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "framework/services/ads/AdsPlacement.h"

namespace VARN {

// Ads for the game: `onComplete(true)` when a rewarded video earned its reward or an
// interstitial was closed normally, false when nothing was shown or the show failed.
class IAdvertise {
 public:
  virtual ~IAdvertise() = default;
  // One raise per reward item received: (name, count).
  virtual engine::Event<const std::string&, int32_t>& OnAdsRewardReceived() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ShowRewardedVideo(AdsPlacement placement, std::function<void(bool)> onComplete) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowInterstitialVideo(AdsPlacement placement,
                                     std::function<void(bool)> onComplete) = 0;
  virtual bool IsInterstitialVideoAvailable() const = 0;
  virtual void Start() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerAvailable() const = 0;
};

}  // namespace VARN
