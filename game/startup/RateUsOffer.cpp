/*
 * Two paths lead to one gate: the upgrade trigger on the Model group and the custom-time tick both
 * call TryOffer, which runs its checks afresh on each call. The flag that ends the attempts is
 * static, so it outlives a component rebuilt with its scene, while the subscription flag belongs
 * to the instance.
 */
#include "game/startup/RateUsOffer.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/time/ITimeManager.h"
#include "framework/services/rateus/RateUsController.h"
#include "framework/services/statistic/MStatistic.h"
#include "game/Game.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/income/IncomeObjectsModel.h"
#include "game/hub/hud/HudWindows.h"

namespace FENK {

void RateUsOffer::Start() {
  VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &RateUsOffer::OnTrigger);
  VARN::Varn::OnUpdateCustomTime.Add(this, &RateUsOffer::OnTick);
  _subscribed = true;
}

void RateUsOffer::OnDestroy() { Unsubscribe(); }

// Both OnDestroy and the destructor come here; the flag turns the second call into a no-op.
void RateUsOffer::Unsubscribe() {
  if (!_subscribed) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &RateUsOffer::OnTrigger);
  VARN::Varn::OnUpdateCustomTime.Remove(this, &RateUsOffer::OnTick);
  _subscribed = false;
}

void RateUsOffer::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs&) {
  if (trigger == VARN::Trigger::IncomeObjectUpgraded) TryOffer();
}

// The play time crosses its mark between purchases too.
void RateUsOffer::OnTick(float) { TryOffer(); }

void RateUsOffer::TryOffer() {
  if (_offered) return;
  VARN::VarnService* service = VARN::Varn::Service();
  if (service == nullptr || service->RateUs == nullptr) return;
  if (service->RateUs->Model().IsRate()) return;
  // Exactly 1200 seconds is not enough: with five buildings the first count to pass is 1201.
  if (BuiltCount() < BUILDINGS || PlayedSeconds() <= PLAYED_SECONDS) return;
  // A prompt stacked over a window the player opened would feel like an ambush; the next tick
  // after it closed will do.
  if (Hub::HudWindows::HasActiveWindows()) return;
  // Set before Show, so a tick or trigger that arrives while the prompt opens stops at the first
  // check.
  _offered = true;
  VARN::Varn::Log("Offering the rating prompt");
  service->RateUs->Show(nullptr);
}

int RateUsOffer::BuiltCount() {
  if (Game::IncomeObjects == nullptr) return 0;
  return static_cast<int>(Game::IncomeObjects->MutableModel().GetBuiltObjects().size());
}

int64_t RateUsOffer::PlayedSeconds() {
  VARN::VarnCore* core = VARN::Varn::Core();
  VARN::ITimeManager* time = core != nullptr ? core->Time() : nullptr;
  // A missing clock or watch counts as no play time, which postpones the offer instead of letting
  // it through.
  if (time == nullptr || !time->IsExistWatch(VARN::MStatistic::WATCH_GAME_TIME)) return 0;
  return time->GetLastTimeWatch(VARN::MStatistic::WATCH_GAME_TIME);
}

}  // namespace FENK
