/*
 * Turns an unlock condition into display text by building the string key of the named manager,
 * transport or income object and appending the required level.
 */
#include "game/windows/UnlockText.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/strings/StringsController.h"

namespace FENK {

std::string UnlockText::Of(const UnlockCondition& condition) {
  std::string key;
  switch (condition.UnlockConditionType) {
    case UnlockConditionType::ManagerLevel:
      key = "str_manager_" + condition.Name + "_name";
      break;
    case UnlockConditionType::TransportLevel:
      key = "str_transport_" + condition.Name + "_name";
      break;
    case UnlockConditionType::IncomeObjectLevel:
      key = "str_object_income_" + condition.Name + "_name";
      break;
  }
  const std::string level = std::to_string(condition.Value);
  auto* service = VARN::Varn::Service();
  // Without the string service the text falls back to the raw condition: a Name of "depot" with
  // Value 3 gives "depot 3".
  if (service == nullptr || service->Strings == nullptr) return condition.Name + " " + level;
  return service->Strings->Get(key) + " " + service->Strings->Get("str_level_abbreviated", {level});
}

}  // namespace FENK
