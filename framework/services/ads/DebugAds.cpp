/*
 * Runs a simulated ad from opening to closing. Show stores the caller's request and rewinds the
 * clock, Update advances the clock and the visuals, and the button handlers report on the stored
 * request until Exit clears it. The request is a raw pointer that this code does not own, so it
 * must stay alive while the screen is shown. The banner is a separate node made in Start and takes
 * no part in a show.
 */
#include "framework/services/ads/DebugAds.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/backbutton/BackButton.h"

namespace VARN {
namespace {

// Each state has a pair of tones: the lighter for the button's face, the darker for its base.
const engine::Color REWARD_READY = engine::Color::Hex(0x4FC96A);
const engine::Color REWARD_READY_BASE = engine::Color::Hex(0x36A853);
const engine::Color REWARD_WAITING = engine::Color::Hex(0x8B96A3);
const engine::Color REWARD_WAITING_BASE = engine::Color::Hex(0x6B7683);

}  // namespace

void DebugAds::Awake() {
  if (engine::Engine* engine = GetEngine()) engine->DontDestroyOnLoad(GetNode());
}

void DebugAds::Start() {
  Hook(true);
  if (engine::Node* node = screen.Get()) node->SetActive(false);
  std::string path = BANNER_RESOURCE;
  // The marker must stay in BANNER_RESOURCE: without it find returns npos and replace throws.
  path.replace(path.find("{0}"), 3, BannerTypeName(_bannerType));
  engine::Engine* engine = GetEngine();
  std::string error;
  if (engine != nullptr && engine::Resources::Exists(path)) {
    engine::Node* banner =
        engine::Template::Instantiate(path, engine->ActiveScene().Root(), &error);
    if (banner != nullptr) {
      // The banner hangs under the active scene's root, not under this node, so Awake's call does
      // not cover it.
      engine->DontDestroyOnLoad(banner);
      _banner = banner;
      banner->SetActive(_initializeOnLoad);
    }
  }
  // Also reached when the resource does not exist; the message then carries no reason. ShowBanner
  // and HideBanner do nothing from then on.
  if (!_banner)
    engine::Log::Warning("ads: no banner \"" + path + "\"" + (error.empty() ? "" : ": " + error));
}

void DebugAds::OnDestroy() {
  Hook(false);
  if (VarnService* service = Varn::Service(); service != nullptr && service->BackButtonService)
    service->BackButtonService->RemoveEscapeAction(BackButton::Action::Bind(this, &DebugAds::Exit));
  if (engine::Node* banner = _banner.Get()) engine::Object::Destroy(banner);
}

// Adds or removes all three listeners together. The flag makes a repeated call do nothing, so no
// listener is added twice.
void DebugAds::Hook(bool on) {
  if (on == _hooked) return;
  auto bind = [&](engine::Ref<engine::Button>& button, void (DebugAds::*method)()) {
    if (engine::Button* b = button.Get()) {
      if (on)
        b->onClick.AddListener(this, method);
      else
        b->onClick.RemoveListener(this, method);
    }
  };
  bind(exitButton, &DebugAds::Exit);
  bind(rewardButton, &DebugAds::Reward);
  bind(backgroundButton, &DebugAds::Click);
  _hooked = on;
}

bool DebugAds::IsShown() const {
  const engine::Node* node = screen.Get();
  return node != nullptr && node->IsActiveSelf();
}

void DebugAds::Show(AdsRequest* adsRequest, bool isRewardedVideo) {
  // The back key leaves the ad, as on a phone, instead of reaching what lies under it.
  if (!IsShown())
    if (VarnService* service = Varn::Service(); service != nullptr && service->BackButtonService)
      service->BackButtonService->AddEscapeAction(BackButton::Action::Bind(this, &DebugAds::Exit));
  if (engine::Node* node = screen.Get()) node->SetActive(true);
  if (engine::Button* button = rewardButton.Get()) button->GetNode()->SetActive(isRewardedVideo);
  _adsRequest = adsRequest;
  _isRewarded = isRewardedVideo;
  _played = 0;
  // With a length of zero or more the seconds left are never -1, so the label is rewritten even if
  // the last show ended on the same number.
  _shownSecond = -1;
  if (_adsRequest != nullptr) _adsRequest->TryOnShowed();
  _rewardUsable = true;
  RefreshReward();
}

// The clock is clamped to videoSeconds, so at the end it equals the length exactly and
// IsRewardUsable can turn true.
void DebugAds::Update(const engine::FrameTime& time) {
  if (!IsShown()) return;
  // A video plays in real time, whatever the game's pace.
  _played = std::min<double>(videoSeconds, _played + time.unscaledDeltaTime);
  // A video of zero length counts as finished, which also avoids dividing by zero. After 2 of 5
  // seconds the share is 0.4 and the actor stands at -330 + 264 = -66.
  const double share = videoSeconds > 0 ? _played / videoSeconds : 1.0;
  if (engine::Image* bar = progress.Get()) bar->fillAmount = static_cast<float>(share);
  if (engine::RectTransform* rect = actor.Get())
    rect->anchoredPosition.x = static_cast<float>(-330 + 660 * share);
  RefreshReward();
}

void DebugAds::RefreshReward() {
  // Rounded up, so 3.8 seconds left reads 4 and 0 appears only when the video is over. The label
  // is filled only when this number changes, not every frame.
  const int left = static_cast<int>(std::ceil(videoSeconds - _played));
  if (LocaleLoader* loader = countdown.Get(); loader != nullptr && left != _shownSecond) {
    _shownSecond = left;
    if (left > 0)
      loader->Fill("str_ads_reward_in", {std::to_string(left)});
    else
      loader->Fill(_isRewarded ? "str_ads_reward_ready" : "str_ads_video_over", {});
  }
  const bool usable = IsRewardUsable();
  if (engine::Button* button = rewardButton.Get()) button->SetInteractable(usable);
  if (engine::Image* face = rewardFace.Get()) face->color = usable ? REWARD_READY : REWARD_WAITING;
  if (engine::Image* base = rewardBase.Get())
    base->color = usable ? REWARD_READY_BASE : REWARD_WAITING_BASE;
}

// Serves both the exit button and the back key; the guard keeps a second call from reporting
// another close.
void DebugAds::Exit() {
  if (!IsShown()) return;
  if (engine::Node* node = screen.Get()) node->SetActive(false);
  if (VarnService* service = Varn::Service(); service != nullptr && service->BackButtonService)
    service->BackButtonService->RemoveEscapeAction(BackButton::Action::Bind(this, &DebugAds::Exit));
  AdsRequest* request = _adsRequest;
  // Cleared before the callback, so that a callback which opens another ad keeps its new request.
  _adsRequest = nullptr;
  if (request != nullptr) request->TryOnClosed();
}

void DebugAds::Reward() {
  if (!IsShown() || !IsRewardUsable()) return;
  // One reward per show.
  _rewardUsable = false;
  // Greys the button before the request hears of the reward. The screen stays open until Exit.
  RefreshReward();
  if (_adsRequest != nullptr) _adsRequest->TryOnRewardReceived(rewards);
}

void DebugAds::Click() {
  if (IsShown() && _adsRequest != nullptr) _adsRequest->TryOnClicked();
}

void DebugAds::ShowBanner() {
  if (engine::Node* banner = _banner.Get()) banner->SetActive(true);
}

void DebugAds::HideBanner() {
  if (engine::Node* banner = _banner.Get()) banner->SetActive(false);
}

}  // namespace VARN
