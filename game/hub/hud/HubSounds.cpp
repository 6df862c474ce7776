/*
 * Turns model and resource triggers into sounds. Start subscribes one handler to each group and
 * notes the current balances; OnModel picks a sound by the kind of upgrade, while OnResources
 * compares the new balance with the noted one. OnDestroy ends both subscriptions.
 */
#include "game/hub/hud/HubSounds.h"

#include "framework/services/audio/Sounds.h"
#include "game/Game.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/player/PlayerController.h"
#include "game/economy/transport/TransportController.h"

namespace FENK::Hub {

using VARN::Sounds;
using VARN::Trigger;
using VARN::TriggerGroup;

void HubSounds::Start() {
  VARN::Triggers::Register(TriggerGroup::Model, this, &HubSounds::OnModel);
  VARN::Triggers::Register(TriggerGroup::Resources, this, &HubSounds::OnResources);
  _registered = true;
  // Without these starting values the first spending, say from 100 coins to 80, would be compared
  // with 0 and sound like a gain.
  if (Game::Player != nullptr) {
    _coins = Game::Player->Model().Coins();
    _gems = Game::Player->Model().HardCurrency();
  }
}

void HubSounds::OnDestroy() {
  // The destructor calls this again after a normal destroy, so the flag lets only the first call
  // unregister.
  if (!_registered) return;
  VARN::Triggers::Unregister(TriggerGroup::Model, this, &HubSounds::OnModel);
  VARN::Triggers::Unregister(TriggerGroup::Resources, this, &HubSounds::OnResources);
  _registered = false;
}

void HubSounds::OnModel(Trigger trigger, const VARN::TriggerArgs& args) {
  const std::string id = args.empty() ? std::string() : args.front();
  switch (trigger) {
    case Trigger::IncomeObjectUpgraded: {
      // The first income level is the building itself.
      bool built = Game::IncomeObjects != nullptr &&
                   Game::IncomeObjects->Model().GetStateLight(id).Level == 1;
      Sounds::Play(built ? Sounds::PURCHASE : Sounds::UPGRADE);
      break;
    }
    case Trigger::IncomeObjectUpgradedSpeed:
      Sounds::Play(Sounds::UPGRADE);
      break;
    case Trigger::TransportUnitUpgraded: {
      if (Game::Transport == nullptr) break;
      TransportUnit unit = Game::Transport->Model().GetStateFull(id);
      if (!unit.Data) break;
      // A managed line is hired by its unlock and grows with its manager: both are rewards.
      if (unit.Data->Type == TransportType::Manage)
        Sounds::Play(Sounds::LEVEL_UP);
      else
        Sounds::Play(unit.Level == 1 ? Sounds::PURCHASE : Sounds::UPGRADE);
      break;
    }
    case Trigger::ManagerUpgraded:
      Sounds::Play(Sounds::LEVEL_UP);
      break;
    default:
      break;
  }
}

void HubSounds::OnResources(Trigger trigger, const VARN::TriggerArgs&) {
  if (Game::Player == nullptr) return;
  const IPlayer& player = Game::Player->Model();
  if (trigger == Trigger::CoinsChanged) {
    if (player.Coins() > _coins) Sounds::Play(Sounds::COINS);
    // Noted on losses too: going from 100 to 70 is silent, and a later rise to 80 then sounds
    // because it is compared with 70.
    _coins = player.Coins();
  } else if (trigger == Trigger::HardCurrencyChanged) {
    if (player.HardCurrency() > _gems) Sounds::Play(Sounds::COINS);
    _gems = player.HardCurrency();
  }
}

}  // namespace FENK::Hub
