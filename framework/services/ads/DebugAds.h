#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/services/ads/AdsPlacement.h"
#include "framework/services/ads/AdsRequest.h"
#include "framework/services/strings/LocaleLoader.h"

namespace VARN {

// The stand-in for an ad network: a full-screen "video" that plays for `videoSeconds` of real
// time, a reward button that becomes usable when it has played (once per show; rewarded ads
// only), an exit button, a tap on the video as the ad's click, and a banner. It reports on the
// request it shows exactly as a mediation client would. Kept across scene loads.
class DebugAds : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "DebugAds"; }

  engine::Ref<engine::Button> exitButton;
  engine::Ref<engine::Button> rewardButton;
  engine::Ref<engine::Button> backgroundButton;
  std::vector<AdsReward> rewards;
  bool _initializeOnLoad = false;
  BannerType _bannerType = BannerType::Bottom;
  float videoSeconds = 5;
  engine::Ref<engine::Node> screen;
  engine::Ref<LocaleLoader> countdown;
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::RectTransform> actor;
  engine::Ref<engine::Image> rewardFace;
  engine::Ref<engine::Image> rewardBase;

  template <class V>
  void Fields(V& v) {
    v("exitButton", exitButton);
    v("rewardButton", rewardButton);
    v("backgroundButton", backgroundButton);
    v("rewards", rewards);
    v("_initializeOnLoad", _initializeOnLoad);
    v("_bannerType", _bannerType);
    v("videoSeconds", videoSeconds);
    v("screen", screen);
    v("countdown", countdown);
    v("progress", progress);
    v("actor", actor);
    v("rewardFace", rewardFace);
    v("rewardBase", rewardBase);
  }

  static constexpr const char* BANNER_RESOURCE = "Banner{0}";

  void Show(AdsRequest* adsRequest, bool isRewardedVideo);
  void Exit();
  void Reward();
  void Click();
  void ShowBanner();
  void HideBanner();
  bool IsShown() const;
  bool IsRewardUsable() const { return _rewardUsable && _played >= videoSeconds; }
  engine::Node* Banner() const { return _banner.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void Hook(bool on);
  void RefreshReward();

  AdsRequest* _adsRequest = nullptr;
  engine::Ref<engine::Node> _banner;
  bool _isRewarded = false;
  bool _rewardUsable = false;
  bool _hooked = false;
  double _played = 0;
  int _shownSecond = -1;
};

}  // namespace VARN
