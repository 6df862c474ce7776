#pragma once

namespace VARN {

class AdsRequest;

// An ad mediation service. It raises the request's callbacks for every ad it shows: showed,
// perhaps clicked, reward received (rewarded ads only), then closed; or failed instead.
class IAdvertiseClient {
 public:
  virtual ~IAdvertiseClient() = default;
  virtual void ShowRewardedVideo(AdsRequest& adsRequest) = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowInterstitialVideo(AdsRequest& adsRequest) = 0;
  virtual void LoadInterstitialVideo() = 0;
  virtual bool IsInterstitialVideoAvailable() const = 0;
  virtual void CreateBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerAdReady() const = 0;
};

}  // namespace VARN
