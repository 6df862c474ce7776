#include "game/hub/hud/DoubleIncomeButton.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/services/ads/IAdvertise.h"
#include "game/economy/income/IncomeBoost.h"

namespace FENK::Hub {
namespace {

VARN::IAdvertise* Ads() {
  VARN::VarnCore* core = VARN::Varn::Core();
  return core != nullptr ? core->ADS() : nullptr;
}

}  // namespace

void DoubleIncomeButton::Start() {
  if (auto* button = _button.Get()) {
    button->onClick.AddListener(this, &DoubleIncomeButton::Offer);
    _hooked = true;
  }
  Refresh();
}

void DoubleIncomeButton::OnDestroy() {
  if (auto* button = _button.Get(); button != nullptr && _hooked)
    button->onClick.RemoveListener(this, &DoubleIncomeButton::Offer);
  _hooked = false;
}

void DoubleIncomeButton::Update(const engine::FrameTime& time) {
  // The clock on the button changes once a second; so does whether a video can be had.
  _sinceRefresh += time.unscaledDeltaTime;
  if (_sinceRefresh < 0.25) return;
  _sinceRefresh = 0;
  Refresh();
}

void DoubleIncomeButton::Refresh() {
  VARN::IAdvertise* ads = Ads();
  const int64_t left = IncomeBoost::RemainingSeconds();
  const bool offered = ads != nullptr && ads->IsRewardedVideoAvailable();
  // A running boost stays on screen with its clock even when no further video can be had.
  if (engine::Node* visuals = _visuals.Get()) visuals->SetActive(offered || left > 0);
  if (engine::Node* label = _label.Get()) label->SetActive(left <= 0);
  if (engine::Text* timer = _timer.Get()) {
    timer->GetNode()->SetActive(left > 0);
    timer->text = IncomeBoost::Format(left);
  }
  if (engine::Button* button = _button.Get())
    button->SetInteractable(offered && !_waiting && IncomeBoost::CanExtend());
}

void DoubleIncomeButton::Offer() {
  VARN::IAdvertise* ads = Ads();
  if (_waiting || ads == nullptr || !IncomeBoost::CanExtend()) return;
  _waiting = true;
  Refresh();
  engine::Ref<DoubleIncomeButton> self(this);
  ads->ShowRewardedVideo(VARN::AdsPlacement::Double_Income, [self](bool rewarded) {
    // The boost is the player's once the video reported its reward, button or no button.
    if (rewarded) IncomeBoost::Grant();
    if (DoubleIncomeButton* button = self.Get()) {
      button->_waiting = false;
      button->Refresh();
    }
  });
}

}  // namespace FENK::Hub
