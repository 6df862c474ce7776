#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/BigInteger.h"
#include "framework/core/helpers/GameItem.h"

namespace FENK {

// The cheat panel's currency rows: add or spend each of the player's currencies. A spend the
// player cannot afford takes the whole balance instead.
class CurrencyCheats : public engine::Component {
 public:
  // Also when the engine goes without calling OnDisable (a torn-down test world).
  ~CurrencyCheats() override { OnDisable(); }
  std::string TypeName() const override { return "CurrencyCheats"; }

  // 10^n whole soft currency for the input text "n" (100 when it is not a number from 0 to
  // 400); what the add and spend rows move.
  static engine::BigInteger SoftAmount(const std::string& input, int defaultExponent);
  static void AddSoft(const std::string& input);
  static void SpendSoft(const std::string& input);
  static void Change(VARN::GameItem item, int32_t amount);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();
  int _section = -1;
  char _addInput[8] = "";
  char _spendInput[8] = "";
};

}  // namespace FENK
