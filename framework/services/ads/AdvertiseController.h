#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/services/ads/AdsRequest.h"
#include "framework/services/ads/IAdvertise.h"
#include "framework/services/ads/IAdvertiseClient.h"

namespace VARN {

class DebugAds;

// Rewarded videos, interstitials and the banner behind one door, reached as Varn::Core()->ADS().
// A mediation client does the showing; with the configuration's debugADSEnabled the debug ad
// screen stands in for it. One show is pending at a time: a new show replaces the caller to
// answer, and the earlier caller is then never answered.
class AdvertiseController : public IAdvertise {
 public:
  static constexpr const char* DEBUG_ADS_RESOURCE = "DebugAds";

  // Created on first access and kept for the process.
  static AdvertiseController& Instance();
  // Forgets the process's controller (the framework's teardown; a later access makes a new
  // one that reads the configuration again).
  static void ResetInstance();

  ~AdvertiseController() override;

  engine::Event<const std::string&, int32_t>& OnAdsRewardReceived() override {
    return _onAdsRewardReceived;
  }
  bool IsInitialized() const override { return _isInitialized; }
  void ShowRewardedVideo(AdsPlacement placement, std::function<void(bool)> onComplete) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowInterstitialVideo(AdsPlacement placement, std::function<void(bool)> onComplete) override;
  bool IsInterstitialVideoAvailable() const override;
  // Initialises in debug mode; without a mediation client there is nothing to start.
  void Start() override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsBannerAvailable() const override;

  void Init();
  // Gives the controller a mediation client (none ships yet; tests give a fake one). Call
  // before Start.
  void InitClient(std::unique_ptr<IAdvertiseClient> client) { _client = std::move(client); }
  bool IsDebugADSEnabled() const { return _isDebugADSEnabled; }
  // Replaces the configuration's switch; only before Init (tests of either mode).
  void SetDebugADSEnabled(bool on) {
    if (!_isInitialized) _isDebugADSEnabled = on;
  }
  DebugAds* DebugScreen() const;
  AdsRequest* RewardedRequest() const { return _rewardedAdsRequest.get(); }
  AdsRequest* InterstitialRequest() const { return _interstitialAdsRequest.get(); }

 private:
  AdvertiseController();

  void OnRewardedShowed(const std::string& placement);
  void OnRewardedClicked(const std::string& placement);
  void OnRewardedReward(const std::string& placement, const std::vector<AdsReward>& rewards);
  void OnRewardedClosed(const std::string& placement);
  void OnRewardedFailed(const std::string& placement, int32_t error);
  void OnInterstitialShowed(const std::string& placement);
  void OnInterstitialClicked(const std::string& placement);
  void OnInterstitialClosed(const std::string& placement);
  void OnInterstitialFailed(const std::string& placement, int32_t error);
  void OnOnline();
  void CompleteShow();
  void ShowUnavailable(std::function<void(bool)> onComplete);

  std::unique_ptr<AdsRequest> _rewardedAdsRequest;
  std::unique_ptr<AdsRequest> _interstitialAdsRequest;
  bool _isDebugADSEnabled = false;
  bool _isReceivedReward = false;
  std::function<void(bool)> _onComplete;
  engine::Ref<DebugAds> _debugAdsObject;
  bool _isInitialized = false;
  bool _onlineSubscribed = false;
  engine::Event<const std::string&, int32_t> _onAdsRewardReceived;
  std::unique_ptr<IAdvertiseClient> _client;
};

}  // namespace VARN
