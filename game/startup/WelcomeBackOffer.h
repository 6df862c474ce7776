#pragma once
#include <optional>
#include <string>

#include "framework/core/root/VARNBehaviour.h"
#include "game/economy/income/IncomeObjectsController.h"

namespace FENK {

// Shows the welcome-back window when the hub paid offline income for an absence of at least
// the player database's TimeSkipOfflineIncomeWindow minutes: at the hub's opening once the
// transit screen has gone, and on every return to the running game.
class WelcomeBackOffer : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "WelcomeBackOffer"; }
  // A scene torn down with its engine destroys components without OnDestroy; the scene
  // loader's events outlive it.
  ~WelcomeBackOffer() override { Unsubscribe(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void OnPaid();
  void OnSceneShown(const std::string& scene);
  void ShowIfDue();

  bool _subscribed = false;
  bool _sceneEvents = false;
  // A payment not greeted yet.
  std::optional<IncomeObjectsController::OfflineIncome> _pending;
};

}  // namespace FENK
