#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/BigInteger.h"
#include "framework/core/save/SaveComponent.h"
#include "framework/core/triggers/Trigger.h"
#include "game/economy/player/IPlayer.h"
#include "game/economy/player/PlayerState.h"

namespace FENK {

// The player's four balances, saved under "player". Soft currency lives as a big integer and is
// written into the record as text only when the component saves.
class PlayerModel : public VARN::SaveComponent<PlayerState>, public IPlayer {
 public:
  static constexpr const char* COMPONENT_NAME = "player";

  // Subscribes to saving and loads the record (or a new game's); call once.
  void Init();

  const engine::BigInteger& SoftCurrency() const override { return _softCurrency; }
  int32_t HardCurrency() const override { return State.HardCurrency; }
  int32_t Coins() const override { return State.Coins; }
  int32_t Tokens() const override { return State.Tokens; }

  // Each adds a signed change. True when the balance now reflects it (a change of zero included,
  // which raises nothing); false, with nothing changed, when the balance would go negative or,
  // for the 32-bit balances, past 2147483647. `target` and `name` describe the change for
  // whoever logs it and have no effect.
  bool UpdateSoftCurrency(const engine::BigInteger& change, std::string_view target = {},
                          std::string_view name = {});
  bool UpdateHardCurrency(int32_t change, std::string_view target = {}, std::string_view name = {});
  bool UpdateCoins(int32_t change, std::string_view target = {}, std::string_view name = {});
  bool UpdateTokens(int32_t change, std::string_view target = {}, std::string_view name = {});

  std::string ComponentName() const override { return COMPONENT_NAME; }
  PlayerState CreateDefaultState() override { return PlayerState::Default(); }
  void PrepareForSave() override;

 protected:
  bool AcceptLoadedState(const PlayerState& state, std::string& why) override;

 private:
  static bool UpdateCount(int32_t& balance, int32_t change, VARN::Trigger trigger);

  engine::BigInteger _softCurrency;
};

}  // namespace FENK
