#include "game/economy/player/PlayerModel.h"

#include <limits>

#include "framework/core/triggers/Triggers.h"

namespace FENK {

using VARN::Trigger;
using VARN::TriggerGroup;
using VARN::Triggers;

void PlayerModel::Init() {
  Initialize();
  // The record was checked when it loaded, and a new game's text is ours: it always parses.
  _softCurrency = engine::BigInteger::Parse(State.SoftCurrency).value_or(engine::BigInteger{});
}

void PlayerModel::PrepareForSave() { State.SoftCurrency = _softCurrency.ToString(); }

bool PlayerModel::AcceptLoadedState(const PlayerState& state, std::string& why) {
  const auto amount = engine::BigInteger::Parse(state.SoftCurrency);
  if (!amount) {
    why = "SoftCurrency: \"" + state.SoftCurrency + "\" is not a decimal integer";
    return false;
  }
  // A negative balance would let the next spend through a check that assumes none is.
  const std::pair<const char*, bool> negatives[] = {
      {"SoftCurrency", amount->Sign() < 0},
      {"HardCurrency", state.HardCurrency < 0},
      {"Coins", state.Coins < 0},
      {"Tokens", state.Tokens < 0},
  };
  for (const auto& [field, negative] : negatives) {
    if (negative) {
      why = std::string(field) + ": a balance cannot be negative";
      return false;
    }
  }
  return true;
}

bool PlayerModel::UpdateSoftCurrency(const engine::BigInteger& change, std::string_view,
                                     std::string_view) {
  if (change.IsZero()) return true;
  engine::BigInteger balance = _softCurrency + change;
  if (balance.Sign() < 0) return false;
  _softCurrency = std::move(balance);
  Triggers::Process(Trigger::SoftCurrencyChanged, TriggerGroup::Resources, "");
  return true;
}

bool PlayerModel::UpdateHardCurrency(int32_t change, std::string_view, std::string_view) {
  return UpdateCount(State.HardCurrency, change, Trigger::HardCurrencyChanged);
}

bool PlayerModel::UpdateCoins(int32_t change, std::string_view, std::string_view) {
  return UpdateCount(State.Coins, change, Trigger::CoinsChanged);
}

bool PlayerModel::UpdateTokens(int32_t change, std::string_view, std::string_view) {
  return UpdateCount(State.Tokens, change, Trigger::TokensChanged);
}

bool PlayerModel::UpdateCount(int32_t& balance, int32_t change, Trigger trigger) {
  if (change == 0) return true;
  // A 32-bit sum past the largest balance would wrap negative: refused like any other.
  const int64_t sum = int64_t{balance} + change;
  if (sum < 0 || sum > std::numeric_limits<int32_t>::max()) return false;
  balance = static_cast<int32_t>(sum);
  Triggers::Process(trigger, TriggerGroup::Resources, "");
  return true;
}

}  // namespace FENK
