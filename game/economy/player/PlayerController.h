#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/BigInteger.h"
#include "framework/core/helpers/GameItem.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/economy/player/IPlayer.h"

namespace FENK {

class PlayerModel;

// The signed change of one balance: a fixed-point amount for soft currency, a count for the
// hard currency, coins and tokens.
using ItemChange = std::variant<engine::BigInteger, int32_t>;

// The hub's owner of the player's balances, entered as Game::Player when it awakes.
class PlayerController : public VARN::VARNBehaviour {
 public:
  PlayerController();
  ~PlayerController() override;
  std::string TypeName() const override { return "PlayerController"; }

  const IPlayer& Model() const;

  // The one way to change a balance: callers spend with a negative change and go on with the
  // purchase only on true. False when the change is refused (the balance would go negative), for
  // `Empty` or an unknown kind, and for a change of the wrong type for the kind (logged: that is
  // a programming error).
  bool ChangeItemCount(VARN::GameItem itemType, const ItemChange& change,
                       std::string_view target = {}, std::string_view name = {});
  // The same for `item.Name`; the amount still comes from `change`, not from `item.Quantity`.
  bool ChangeItemCount(const VARN::Item& item, const ItemChange& change,
                       std::string_view target = {}, std::string_view name = {});

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<PlayerModel> _playerModel;
};

}  // namespace FENK
