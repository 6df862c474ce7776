/*
 * Shows rewarded and interstitial videos and banners, through an ad client or, with debug ads
 * enabled, on a debug screen. A video call stores the caller's callback, writes the placement into
 * one of two reusable AdsRequest objects and hands that to the client or screen. The request's
 * events come back to the handlers here; a close or a failure ends in CompleteShow, which passes
 * the callback whether the show counted as rewarded. Init has to run first: until then video calls
 * answer false and banner calls do nothing.
 */
#include "framework/services/ads/AdvertiseController.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/ads/DebugAds.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"
#include "framework/windows/SystemWindow.h"

namespace VARN {
namespace {

// Holds the instance in a pointer that can be emptied, so it is created on first use and again
// after a reset.
std::unique_ptr<AdvertiseController>& Slot() {
  static std::unique_ptr<AdvertiseController> instance;
  return instance;
}

// Ad lines are written whatever the configuration's log switch says.
void Line(const std::string& text) { engine::Log::Info(text); }
void Failure(const std::string& text) { engine::Log::Error(text); }

}  // namespace

AdvertiseController& AdvertiseController::Instance() {
  if (!Slot()) Slot().reset(new AdvertiseController());
  return *Slot();
}

// References taken from Instance earlier end here; the next call builds a new controller that
// needs its own Init.
void AdvertiseController::ResetInstance() { Slot().reset(); }

AdvertiseController::AdvertiseController() {
  _isDebugADSEnabled = GlobalSettings::Load().Config().DebugADSEnabled();
}

AdvertiseController::~AdvertiseController() {
  // Core and network may already be gone at this point, so both are looked up again instead of
  // being kept from Init.
  if (_onlineSubscribed)
    if (VarnCore* core = Varn::Core(); core != nullptr && core->Net != nullptr)
      core->Net->OnOnline.Remove(this, &AdvertiseController::OnOnline);
  // The screen's node belongs to the scene, not to this object, so it is destroyed explicitly
  // unless the scene already took it down.
  if (DebugAds* screen = _debugAdsObject.Get()) engine::Object::Destroy(screen->GetNode());
}

void AdvertiseController::Start() {
  // Only debug ads initialise themselves here; with debug ads off, Init needs a call of its own.
  if (_isDebugADSEnabled) Init();
}

void AdvertiseController::Init() {
  // A second run would instantiate another debug screen and replace requests that may be in use.
  if (_isInitialized) return;
  _isInitialized = true;
  if (_isDebugADSEnabled) {
    engine::Engine* engine = engine::Engine::Current();
    std::string error;
    engine::Node* node = engine != nullptr && engine::Resources::Exists(DEBUG_ADS_RESOURCE)
                             ? engine::Template::Instantiate(DEBUG_ADS_RESOURCE,
                                                             engine->ActiveScene().Root(), &error)
                             : nullptr;
    if (node != nullptr) _debugAdsObject = node->GetComponent<DebugAds>();
    // Reached with no engine, no resource, a failed instantiation or a node lacking the component.
    // Init still goes on, and the availability queries then report false.
    if (!_debugAdsObject) Failure("ads: no debug ad screen" + (error.empty() ? "" : ": " + error));
  }
  // Handlers are bound once, before the first show; later shows reuse both requests and change
  // only the placement.
  _rewardedAdsRequest = std::make_unique<AdsRequest>();
  _rewardedAdsRequest->OnShowed.Add(this, &AdvertiseController::OnRewardedShowed);
  _rewardedAdsRequest->OnClicked.Add(this, &AdvertiseController::OnRewardedClicked);
  _rewardedAdsRequest->OnClosed.Add(this, &AdvertiseController::OnRewardedClosed);
  _rewardedAdsRequest->OnFailed.Add(this, &AdvertiseController::OnRewardedFailed);
  _rewardedAdsRequest->OnRewardReceived.Add(this, &AdvertiseController::OnRewardedReward);
  _interstitialAdsRequest = std::make_unique<AdsRequest>();
  _interstitialAdsRequest->OnShowed.Add(this, &AdvertiseController::OnInterstitialShowed);
  _interstitialAdsRequest->OnClicked.Add(this, &AdvertiseController::OnInterstitialClicked);
  _interstitialAdsRequest->OnClosed.Add(this, &AdvertiseController::OnInterstitialClosed);
  _interstitialAdsRequest->OnFailed.Add(this, &AdvertiseController::OnInterstitialFailed);
  // The client must be set before Init for this line to create its banner.
  if (!_isDebugADSEnabled && _client) _client->CreateBanner();
  if (VarnCore* core = Varn::Core(); core != nullptr && core->Net != nullptr) {
    // Loading waits for this event instead of starting in Init. The flag tells the destructor that
    // there is a subscription to remove.
    core->Net->OnOnline.Add(this, &AdvertiseController::OnOnline);
    _onlineSubscribed = true;
  }
}

DebugAds* AdvertiseController::DebugScreen() const { return _debugAdsObject.Get(); }

// Asks the client for both kinds on every online event, without checking whether one is already
// available.
void AdvertiseController::OnOnline() {
  if (!_isInitialized || !_client) return;
  _client->LoadRewardedVideo();
  _client->LoadInterstitialVideo();
}

bool AdvertiseController::IsRewardedVideoAvailable() const {
  if (!_isInitialized) return false;
  // In debug mode an ad is available as long as the screen exists. Once its scene is torn down
  // this stays false, because a repeated Init returns early and makes no new screen.
  if (_isDebugADSEnabled) return _debugAdsObject.Get() != nullptr;
  return _client && _client->IsRewardedVideoAvailable();
}

bool AdvertiseController::IsInterstitialVideoAvailable() const {
  if (!_isInitialized) return false;
  if (_isDebugADSEnabled) return _debugAdsObject.Get() != nullptr;
  return _client && _client->IsInterstitialVideoAvailable();
}

bool AdvertiseController::IsBannerAvailable() const {
  if (!_isInitialized) return false;
  if (_isDebugADSEnabled) return _debugAdsObject.Get() != nullptr;
  return _client && _client->IsBannerAdReady();
}

// Before Init, or in debug mode without a screen, the answer is false at once. Otherwise a client
// with a ready ad shows it, a client without one opens a window that answers false when closed,
// and no client at all means false at once.
void AdvertiseController::ShowRewardedVideo(AdsPlacement placement,
                                            std::function<void(bool)> onComplete) {
  if (!_isInitialized) {
    if (onComplete) onComplete(false);
    return;
  }
  if (_isDebugADSEnabled) {
    DebugAds* screen = _debugAdsObject.Get();
    if (screen == nullptr) {
      // The screen went with a torn-down scene: nothing can be shown.
      if (onComplete) onComplete(false);
      return;
    }
    // Callback and placement are set before Show, so they are in place even if the request's
    // events fire inside that call.
    _onComplete = std::move(onComplete);
    _rewardedAdsRequest->Placement = PlacementName(placement);
    screen->Show(_rewardedAdsRequest.get(), true);
    return;
  }
  if (_client && _client->IsRewardedVideoAvailable()) {
    _onComplete = std::move(onComplete);
    _rewardedAdsRequest->Placement = PlacementName(placement);
    _client->ShowRewardedVideo(*_rewardedAdsRequest);
    return;
  }
  if (_client) {
    ShowUnavailable(std::move(onComplete));
    return;
  }
  if (onComplete) onComplete(false);
}

void AdvertiseController::ShowUnavailable(std::function<void(bool)> onComplete) {
  VarnCore* core = Varn::Core();
  VarnService* service = Varn::Service();
  // Without a core or network object the player counts as online and sees "noads", not
  // "noconnection".
  const bool online = core == nullptr || core->Net == nullptr || core->Net->IsOnline();
  if (service == nullptr || service->Windows == nullptr) {
    if (onComplete) onComplete(false);
    return;
  }
  auto options = std::make_shared<Options>();
  SystemWindow::Data data;
  data.Type = online ? "noads" : "noconnection";
  options->Data = data;
  // The callback travels with the window and never enters _onComplete, so CompleteShow plays no
  // part: the caller hears false when the window closes.
  options->ExecuteOnClosedWindow = [onComplete] {
    if (onComplete) onComplete(false);
  };
  service->Windows->ShowWindow(SystemWindow::NAME, options);
}

// Unlike the rewarded path, this opens no window when there is nothing to show; the caller just
// gets false and can carry on.
void AdvertiseController::ShowInterstitialVideo(AdsPlacement placement,
                                                std::function<void(bool)> onComplete) {
  if (!_isInitialized) {
    if (onComplete) onComplete(false);
    return;
  }
  if (_isDebugADSEnabled && _debugAdsObject) {
    _onComplete = std::move(onComplete);
    _interstitialAdsRequest->Placement = PlacementName(placement);
    _debugAdsObject->Show(_interstitialAdsRequest.get(), false);
    return;
  }
  // Debug mode without its screen falls through the block above; the repeated test keeps it away
  // from the client, so it ends in false.
  if (!_isDebugADSEnabled && _client && _client->IsInterstitialVideoAvailable()) {
    _onComplete = std::move(onComplete);
    _interstitialAdsRequest->Placement = PlacementName(placement);
    _client->ShowInterstitialVideo(*_interstitialAdsRequest);
    return;
  }
  if (onComplete) onComplete(false);
}

// Without a screen or client the call has no effect, and there is no callback to report that.
void AdvertiseController::ShowBanner() {
  if (!_isInitialized) return;
  if (_isDebugADSEnabled) {
    if (DebugAds* screen = _debugAdsObject.Get()) screen->ShowBanner();
  } else if (_client) {
    _client->ShowBanner();
  }
}

void AdvertiseController::HideBanner() {
  if (!_isInitialized) return;
  if (_isDebugADSEnabled) {
    if (DebugAds* screen = _debugAdsObject.Get()) screen->HideBanner();
  } else if (_client) {
    _client->HideBanner();
  }
}

void AdvertiseController::OnRewardedShowed(const std::string& placement) {
  Line("Showed Rewarded Ad :: Ad Unit ID = " + placement);
}

void AdvertiseController::OnRewardedClicked(const std::string& placement) {
  Line("Clicked Rewarded Ad :: Ad Unit ID = " + placement);
}

void AdvertiseController::OnRewardedReward(const std::string& placement,
                                           const std::vector<AdsReward>& rewards) {
  Line("Received Reward :: Ad Unit ID = " + placement);
  for (const auto& reward : rewards) {
    Line("Received Reward :: Reward = " + reward.Name + " " + std::to_string(reward.Count) +
         " :: Ad Unit ID = " + placement);
    // Listeners get each item at once, while the show's own callback waits for the close or
    // failure: two items raise this event twice, but the callback runs once.
    _onAdsRewardReceived.Invoke(reward.Name, reward.Count);
  }
  // Set outside the loop, so even an empty reward list counts as rewarded.
  _isReceivedReward = true;
}

void AdvertiseController::OnRewardedClosed(const std::string& placement) {
  Line("Closed Rewarded Ad :: Ad Unit ID = " + placement);
  CompleteShow();
}

void AdvertiseController::OnRewardedFailed(const std::string& placement, int32_t error) {
  Failure("Failed To Display Rewarded Ad :: Error = " + std::to_string(error) +
          " :: Ad Unit ID = " + placement);
  // Ends the show as a close does: the callback gets false unless a reward was noted before the
  // failure.
  CompleteShow();
}

void AdvertiseController::OnInterstitialShowed(const std::string& placement) {
  Line("Showed Interstitial Ad :: Ad Unit ID = " + placement);
}

void AdvertiseController::OnInterstitialClicked(const std::string& placement) {
  Line("Clicked Interstitial Ad :: Ad Unit ID = " + placement);
}

void AdvertiseController::OnInterstitialClosed(const std::string& placement) {
  Line("Closed Interstitial Ad :: Ad Unit ID = " + placement);
  // Interstitials have no reward handler, so a close itself counts as success and gives true; a
  // failure leaves the flag alone.
  _isReceivedReward = true;
  CompleteShow();
}

void AdvertiseController::OnInterstitialFailed(const std::string& placement, int32_t error) {
  Failure("Failed To Display Interstitial Ad :: Error = " + std::to_string(error) +
          " :: Ad Unit ID = " + placement);
  CompleteShow();
}

// Callback and flag are taken out and cleared before the call, so a callback that starts another
// show does not have its new state wiped afterwards. A further close or failure for the same show
// finds no callback and only resets the flag.
void AdvertiseController::CompleteShow() {
  auto callback = std::move(_onComplete);
  const bool rewarded = _isReceivedReward;
  _onComplete = nullptr;
  _isReceivedReward = false;
  if (callback) callback(rewarded);
}

}  // namespace VARN
