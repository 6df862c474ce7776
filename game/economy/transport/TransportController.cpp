/*
 * Connects the transport model to the trigger bus and to Game::Transport. Awake loads the model
 * and publishes this object, Start begins listening, and both OnDestroy and the destructor undo
 * this, whichever runs first. Upgrades of income objects and managers arrive as triggers and lead
 * to a new unlock check; purchases go straight to the model.
 */
#include "game/economy/transport/TransportController.h"

#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/transport/TransportModel.h"
#include "game/windows/GameWindows.h"

namespace FENK {

TransportController::TransportController() : _transportModel(std::make_unique<TransportModel>()) {}

TransportController::~TransportController() {
  // The bus outlives every scene: a handler left on it would call into freed memory.
  UnregisterTriggers();
  if (Game::Transport == this) Game::Transport = nullptr;
}

const ITransport& TransportController::Model() const { return *_transportModel; }

void TransportController::Awake() {
  // The model is loaded before the pointer is published, so nobody reaches an unloaded model
  // through Game::Transport.
  _transportModel->Init();
  Game::Transport = this;
}

void TransportController::Start() {
  VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &TransportController::OnTrigger);
  _triggersRegistered = true;
}

void TransportController::OnDestroy() {
  UnregisterTriggers();
  // Cleared only while it still points here, so a controller that has awoken since keeps its
  // place.
  if (Game::Transport == this) Game::Transport = nullptr;
}

void TransportController::UnregisterTriggers() {
  // The flag makes a second call harmless and covers a controller destroyed before its Start.
  if (!_triggersRegistered) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &TransportController::OnTrigger);
  _triggersRegistered = false;
}

void TransportController::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
  if (trigger == VARN::Trigger::IncomeObjectUpgraded) _transportModel->CheckUnlockTransport();
  if (trigger == VARN::Trigger::ManagerUpgraded && !args.empty()) {
    // A manager's level changes its transport's capacity and speed: trucks reload on
    // TransportUnitUpgraded, and the new level may open other lines.
    const Manager* manager = Databases::Infrastructure().GetManager(args[0]);
    if (manager != nullptr &&
        Databases::Infrastructure().GetTransport(manager->ObjectId) != nullptr)
      VARN::Triggers::Process(VARN::Trigger::TransportUnitUpgraded, VARN::TriggerGroup::Model,
                              manager->ObjectId);
    // Runs for managers without a transport too, since an unlock condition can name one of them.
    _transportModel->CheckUnlockTransport();
  }
}

bool TransportController::Upgrade(const std::string& id) { return _transportModel->Upgrade(id); }

bool TransportController::ShowTransportWindow() { return GameWindows::Show(TRANSPORT_WINDOW); }

}  // namespace FENK
