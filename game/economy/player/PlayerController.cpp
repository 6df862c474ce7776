/*
 * Routes each balance change to the matching PlayerModel method and passes back its yes or no. The
 * controller owns the model and publishes itself as Game::Player when it awakes; other code reads
 * through Model and writes through ChangeItemCount.
 */
#include "game/economy/player/PlayerController.h"

#include "engine/log/Log.h"
#include "game/Game.h"
#include "game/economy/player/PlayerModel.h"

namespace FENK {

using VARN::GameItem;

PlayerController::PlayerController() : _playerModel(std::make_unique<PlayerModel>()) {}

PlayerController::~PlayerController() {
  // Cleared only if it still points here, so a controller that has since taken the place is left
  // alone.
  if (Game::Player == this) Game::Player = nullptr;
}

const IPlayer& PlayerController::Model() const { return *_playerModel; }

void PlayerController::Awake() {
  // The balances load before the pointer is published, so nobody reaching this controller through
  // Game::Player finds an unloaded model.
  _playerModel->Init();
  Game::Player = this;
}

void PlayerController::OnDestroy() {
  if (Game::Player == this) Game::Player = nullptr;
}

bool PlayerController::ChangeItemCount(GameItem itemType, const ItemChange& change,
                                       std::string_view target, std::string_view name) {
  if (itemType == GameItem::SoftCurrency) {
    if (const auto* amount = std::get_if<engine::BigInteger>(&change))
      return _playerModel->UpdateSoftCurrency(*amount, target, name);
    engine::Log::Error("ChangeItemCount: soft currency changes by a big integer, got a count");
    return false;
  }
  // Other kinds leave here, before the type check, so they fail without a log line; it also means
  // the default case below can only be Token.
  if (itemType != GameItem::HardCurrency && itemType != GameItem::Coin &&
      itemType != GameItem::Token)
    return false;
  const auto* count = std::get_if<int32_t>(&change);
  if (count == nullptr) {
    engine::Log::Error("ChangeItemCount: item kind " +
                       std::to_string(static_cast<int32_t>(itemType)) +
                       " changes by a 32-bit count, got a big integer");
    return false;
  }
  switch (itemType) {
    case GameItem::HardCurrency:
      return _playerModel->UpdateHardCurrency(*count, target, name);
    case GameItem::Coin:
      return _playerModel->UpdateCoins(*count, target, name);
    default:
      return _playerModel->UpdateTokens(*count, target, name);
  }
}

bool PlayerController::ChangeItemCount(const VARN::Item& item, const ItemChange& change,
                                       std::string_view target, std::string_view name) {
  return ChangeItemCount(item.Name, change, target, name);
}

}  // namespace FENK
