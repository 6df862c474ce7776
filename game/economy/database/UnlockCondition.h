#pragma once
#include <cstdint>
#include <string>

namespace FENK {

enum class UnlockConditionType : int32_t {
  ManagerLevel = 0,
  TransportLevel = 1,
  IncomeObjectLevel = 2,
};

// Holds once the manager, transport or income object `Name` has reached level `Value`.
struct UnlockCondition {
  ::FENK::UnlockConditionType UnlockConditionType = UnlockConditionType::IncomeObjectLevel;
  std::string Name;
  int32_t Value = 0;

  template <class V>
  void Fields(V& v) {
    v("UnlockConditionType", UnlockConditionType);
    v("Name", Name);
    v("Value", Value);
  }
};

}  // namespace FENK
