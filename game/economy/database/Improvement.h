#pragma once
#include <cstdint>
#include <vector>

namespace FENK {

// What an improvement changes; stored in content as its integer value.
enum class ImprovementType : int32_t {
  TransportCapacity = 0,  // barrels a truck carries, a count
  TransportSpeed = 1,     // multiplier of a truck's speed
  IncomeFactor = 2,       // multiplier of an object's income
  VisualUpgrade = 3,      // index of an object's visual stage
};

struct Improvement {
  ::FENK::ImprovementType ImprovementType = ImprovementType::TransportCapacity;
  float Quantity = 0;  // a multiplier or a count, by type

  // The first improvement of `type` in `improvements`, or null.
  static const Improvement* FindFirst(const std::vector<Improvement>& improvements,
                                      ::FENK::ImprovementType type) {
    for (const auto& improvement : improvements)
      if (improvement.ImprovementType == type) return &improvement;
    return nullptr;
  }

  template <class V>
  void Fields(V& v) {
    v("ImprovementType", ImprovementType);
    v("Quantity", Quantity);
  }
};

}  // namespace FENK
