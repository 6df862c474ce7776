/*
 * A payment travels from the income controller into `_pending`, and ShowIfDue turns it into a
 * window. Three events call ShowIfDue: the start of the component, a new payment and the end of a
 * scene animation. The slot holds one payment, so a newer one replaces an older one that was not
 * greeted yet, and each is used up by its first showing or refusal.
 */
#include "game/startup/WelcomeBackOffer.h"

#include "framework/core/root/Varn.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/windows/Options.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/hub/hud/HudWindows.h"
#include "game/windows/WelcomeBackWindow.h"

namespace FENK {

void WelcomeBackOffer::Start() {
  IncomeObjectsController* income = Game::IncomeObjects;
  if (income == nullptr) return;
  income->OnOfflineIncomePaid.Add(this, &WelcomeBackOffer::OnPaid);
  _subscribed = true;
  // Without a loader of this type there is no end-of-transit call, and only the start and new
  // payments try to show the window.
  if (auto* scenes = dynamic_cast<VARN::SceneLoaderManager*>(VARN::SceneLoaderManager::Instance)) {
    scenes->OnSceneAnimationFinished.Add(this, &WelcomeBackOffer::OnSceneShown);
    _sceneEvents = true;
  }
  // The opening settlement may have run before this component started.
  if (income->LastOfflineIncome()) {
    _pending = income->LastOfflineIncome();
    ShowIfDue();
  }
}

void WelcomeBackOffer::OnDestroy() { Unsubscribe(); }

void WelcomeBackOffer::Unsubscribe() {
  // The controller may already be gone at teardown, so it is looked up again rather than kept from
  // Start.
  if (_subscribed && Game::IncomeObjects != nullptr)
    Game::IncomeObjects->OnOfflineIncomePaid.Remove(this, &WelcomeBackOffer::OnPaid);
  _subscribed = false;
  if (_sceneEvents)
    if (auto* scenes = dynamic_cast<VARN::SceneLoaderManager*>(VARN::SceneLoaderManager::Instance))
      scenes->OnSceneAnimationFinished.Remove(this, &WelcomeBackOffer::OnSceneShown);
  _sceneEvents = false;
}

void WelcomeBackOffer::OnPaid() {
  if (Game::IncomeObjects == nullptr) return;
  _pending = Game::IncomeObjects->LastOfflineIncome();
  ShowIfDue();
}

void WelcomeBackOffer::OnSceneShown(const std::string&) { ShowIfDue(); }

void WelcomeBackOffer::ShowIfDue() {
  if (!_pending) return;
  // Behind the transit screen nobody would see it; the end of the transit brings it.
  if (auto* scenes = dynamic_cast<VARN::SceneLoaderManager*>(VARN::SceneLoaderManager::Instance))
    if (scenes->TransitScreen() != nullptr) return;
  // Copied out before the reset, which empties the slot that `_pending` refers to.
  const auto payment = *_pending;
  _pending.reset();
  // Minutes to seconds, widened before the multiplication: a setting of 10 gives 600, so 599
  // seconds away is refused and 600 is greeted. A refused payment is not tried again, as the slot
  // is already empty.
  const int64_t minimum = int64_t{Databases::Player().TimeSkipOfflineIncomeWindow} * 60;
  if (payment.awaySeconds < minimum) return;
  WelcomeBackWindow::Data data;
  data.AwaySeconds = payment.awaySeconds;
  data.Amount = payment.amount;
  data.CapMinutes = payment.capMinutes;
  data.CapReached = payment.capReached;
  auto options = std::make_shared<VARN::Options>();
  options->Data = data;
  VARN::Varn::Log("Welcome back: " + std::to_string(payment.awaySeconds) + " s away, " +
                  payment.amount.ToString() + " paid" +
                  (payment.capReached
                       ? " (capped at " + std::to_string(payment.capMinutes) + " min)"
                       : std::string()));
  Hub::HudWindows::ShowWindow(WelcomeBackWindow::NAME, options);
}

}  // namespace FENK
