#pragma once
#include <string>

#include "game/economy/database/UnlockCondition.h"

namespace FENK {

// What an unlock condition asks for, in the player's words: the named building, line or
// manager and its level ("Crude Refinery Lv. 3").
class UnlockText {
 public:
  static std::string Of(const UnlockCondition& condition);
};

}  // namespace FENK
