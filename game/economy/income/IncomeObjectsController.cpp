/*
 * Turns the saved income objects into soft currency in two ways: one production cycle at a time
 * while the game runs, and one lump sum for the minutes away. Levels, rows and the time stamp live
 * in the model; this class adds the boost, credits Game::Player and opens the windows. Awake loads
 * the model before Start settles the absence, and from then on focus events drive it: losing focus
 * stamps the time, regaining it pays from that stamp and moves it to now.
 */
#include "game/economy/income/IncomeObjectsController.h"

#include <algorithm>
#include <cmath>

#include "engine/time/WallClock.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/notifications/LocalNotificationsManager.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeBoost.h"
#include "game/economy/income/IncomeObjectCalculator.h"
#include "game/economy/income/IncomeObjectsModel.h"
#include "game/economy/player/PlayerController.h"
#include "game/windows/GameWindows.h"
#include "game/windows/UpgradeObjectWindow.h"

namespace FENK {

using engine::BigInteger;

IncomeObjectsController::IncomeObjectsController()
    : _incomeObjectsModel(std::make_unique<IncomeObjectsModel>()) {}

// Repeats part of OnDestroy for a controller deleted without it; the flag keeps the handlers from
// being removed twice.
IncomeObjectsController::~IncomeObjectsController() {
  if (_focusSubscribed) {
    VARN::Varn::OnFocusRecieve.Remove(this, &IncomeObjectsController::OnFocusRecieve);
    VARN::Varn::OnFocusLost.Remove(this, &IncomeObjectsController::OnFocusLost);
  }
  // Cleared only while it still points here, so a controller that has since taken its place stays
  // reachable.
  if (Game::IncomeObjects == this) Game::IncomeObjects = nullptr;
}

const IIncomeObjects& IncomeObjectsController::Model() const { return *_incomeObjectsModel; }

void IncomeObjectsController::Awake() {
  // The record is loaded before the controller is published, so code reaching it through
  // Game::IncomeObjects finds the levels in place.
  _incomeObjectsModel->Init();
  Game::IncomeObjects = this;
}

void IncomeObjectsController::Start() {
  SetOfflineIncome();
  VARN::Varn::OnFocusRecieve.Add(this, &IncomeObjectsController::OnFocusRecieve);
  // Stamped when the player leaves, so the next settlement pays the time away and not the
  // time played since the last one, which the production cycles paid already.
  VARN::Varn::OnFocusLost.Add(this, &IncomeObjectsController::OnFocusLost);
  _focusSubscribed = true;
  // The "your stations are full" reminder: when the player leaves, the offline income reaches
  // its cap that many minutes later (nothing to remind of before anything earns).
  if (VARN::VarnService* service = VARN::Varn::Service())
    if (service->Notifications != nullptr) {
      // The notification service keeps this callback, so it holds a Ref and tests it instead of
      // capturing a bare `this` that could dangle.
      engine::Ref<IncomeObjectsController> self(this);
      service->Notifications->CapReachedAt = [self]() -> std::optional<int64_t> {
        IncomeObjectsController* controller = self.Get();
        if (controller == nullptr) return std::nullopt;
        const IncomeObjectsModel& model = *controller->_incomeObjectsModel;
        const int32_t cap = model.GetMaxTimeOfflineIncome();
        if (cap <= 0 || model.GetBuiltIncomePerMinute() <= BigInteger{}) return std::nullopt;
        // A cap of 120 minutes gives now + 120 * 600,000,000 ticks, two hours ahead.
        return engine::WallClock::Now() + cap * TICKS_PER_MINUTE;
      };
      _capHooked = true;
    }
}

void IncomeObjectsController::OnDestroy() {
  // Only a controller that installed the callback takes it back; one whose Start found no service
  // leaves the service alone.
  if (_capHooked)
    if (VARN::VarnService* service = VARN::Varn::Service())
      if (service->Notifications != nullptr) service->Notifications->CapReachedAt = nullptr;
  _capHooked = false;
  if (_focusSubscribed) {
    VARN::Varn::OnFocusRecieve.Remove(this, &IncomeObjectsController::OnFocusRecieve);
    VARN::Varn::OnFocusLost.Remove(this, &IncomeObjectsController::OnFocusLost);
    _focusSubscribed = false;
  }
  if (Game::IncomeObjects == this) Game::IncomeObjects = nullptr;
}

void IncomeObjectsController::OnFocusRecieve() { SetOfflineIncome(); }

void IncomeObjectsController::OnFocusLost() { _incomeObjectsModel->SaveTime(); }

bool IncomeObjectsController::Upgrade(const std::string& id) {
  return _incomeObjectsModel->Upgrade(id);
}

bool IncomeObjectsController::UpgradeSpeed(const std::string& id) {
  return _incomeObjectsModel->UpgradeSpeed(id);
}

bool IncomeObjectsController::ShowIncomeObjectWindow(const std::string& incomeObjectId,
                                                     std::function<void()> onComplete) {
  // Only a building the player owns has levels to show.
  if (Databases::Infrastructure().GetIncomeObject(incomeObjectId) == nullptr ||
      !_incomeObjectsModel->IsBuilt(incomeObjectId)) {
    VARN::Varn::LogWarning(std::string("Cannot show ") + UPGRADE_OBJECT_WINDOW + " for \"" +
                           incomeObjectId + "\": no such building is built");
    // On this early refusal `onComplete` is dropped without being run, so a caller waiting for it
    // must look at the result.
    return false;
  }
  if (!GameWindows::Show(UPGRADE_OBJECT_WINDOW, UpgradeObjectWindow::Data{incomeObjectId},
                         std::move(onComplete)))
    return false;
  VARN::Varn::Log(std::string("Showing ") + UPGRADE_OBJECT_WINDOW + " for \"" + incomeObjectId +
                  "\"");
  return true;
}

bool IncomeObjectsController::ShowIncomeObjectsWindow() {
  return GameWindows::Show(OBJECTS_INCOME_WINDOW);
}

// The boost is left out here; EnrollIncomeObject multiplies it in at the moment of payment.
BigInteger IncomeObjectsController::GetIncomeObject(const std::string& id) const {
  if (!_incomeObjectsModel->IsUnlocked(id)) return BigInteger{};
  const ObjectState state = _incomeObjectsModel->GetStateFull(id);
  if (!state.Data) return BigInteger{};
  return IncomeObjectCalculator::CycleIncome(*state.Data);
}

BigInteger IncomeObjectsController::EnrollIncomeObject(const std::string& id) {
  // An unlocked lot that is not built yet produces nothing.
  if (!_incomeObjectsModel->IsBuilt(id)) return BigInteger{};
  BigInteger income = GetIncomeObject(id) * IncomeBoost::Multiplier();
  // A missing player or a refused credit returns 0, so the caller does not report money that was
  // not added.
  if (Game::Player == nullptr ||
      !Game::Player->ChangeItemCount(VARN::GameItem::SoftCurrency, income))
    return BigInteger{};
  return income;
}

BigInteger IncomeObjectsController::GeIncomeObjectPerMinute(const std::string& id,
                                                            bool withBoost) const {
  return _incomeObjectsModel->GetIncomePerMinute(id) * (withBoost ? IncomeBoost::Multiplier() : 1);
}

BigInteger IncomeObjectsController::GeIncomeObjectsPerMinute(bool withBoost) const {
  return _incomeObjectsModel->GetBuiltIncomePerMinute() *
         (withBoost ? IncomeBoost::Multiplier() : 1);
}

BigInteger IncomeObjectsController::SetOfflineIncome() {
  IncomeObjectsModel& model = *_incomeObjectsModel;
  // With nothing built the stamp still moves, so time before the first building is not paid once
  // one stands.
  if (model.GetBuiltObjects().empty()) {
    model.SaveTime();
    return BigInteger{};
  }
  if (Game::Player == nullptr) {
    VARN::Varn::LogWarning("Offline income waits: no player in the scene");
    return BigInteger{};
  }
  // A clock set back counts as no time, and so does a negative cap (a damaged record): a
  // negative number of minutes would turn the payment into a spend.
  const double cap = std::max(0, model.GetMaxTimeOfflineIncome());
  // Kept as a fraction, because the seconds reported below come from it; only the payment rounds
  // down to whole minutes.
  const double away = std::max(
      0.0, static_cast<double>(model.GetTimeLeft()) / static_cast<double>(TICKS_PER_MINUTE));
  const double minutes = std::min(away, cap);
  // The minutes a watched video's doubled income covered, from the start of the absence until
  // it ran out, are paid twice.
  const double boostedUntil = std::min<double>(static_cast<double>(model.GetDoubleIncomeEndsAt()),
                                               static_cast<double>(engine::WallClock::Now()));
  const double boosted =
      std::clamp((boostedUntil - static_cast<double>(model.GetLastTimeInGame())) /
                     static_cast<double>(TICKS_PER_MINUTE),
                 0.0, minutes);
  // Boosted minutes are already in the first term once, so only the extra share is added. With
  // 90.5 minutes away, a cap of 60, a boost covering the first 20.7 and a multiplier of 2, this
  // pays 60 + 20 * 1 = 80 minutes of income.
  BigInteger amount = model.GetBuiltIncomePerMinute() *
                      static_cast<int64_t>(std::floor(minutes) +
                                           std::floor(boosted) * (IncomeBoost::MULTIPLIER - 1));
  Game::Player->ChangeItemCount(VARN::GameItem::SoftCurrency, amount);
  // Must follow the reads of the stamp above, and come before the event below, so a listener that
  // settles again finds no time left to pay. The unpaid part of a minute is given up here.
  model.SaveTime();
  if (amount.Sign() > 0) {
    // Stored before the event so its listeners can read it. In the example above it holds 5430
    // seconds, a cap of 60 and capReached true. A settlement that pays nothing keeps the earlier
    // record and raises no event.
    _lastOfflineIncome = OfflineIncome{static_cast<int64_t>(away * 60.0), static_cast<int32_t>(cap),
                                       away >= cap, amount};
    OnOfflineIncomePaid.Invoke();
  }
  return amount;
}

}  // namespace FENK
