#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace FENK {

class InfrastructureDb;
struct Manager;

// Checks the infrastructure content for what would make the game misbehave later: tables out of
// order or not starting at level 1, rows without the improvement the models read, ids that are
// missing, repeated or named by nothing, enumeration values out of range, and conditions that
// can never hold. Each problem names the table, the record's id and the field path.
class InfrastructureValidator {
 public:
  static std::vector<std::string> Check(const InfrastructureDb& db);

  // The objects and transports some chain of conditions unlocks, starting from those that ask
  // for nothing.
  struct Reach {
    std::set<std::string> objects, transports;
  };
  // Whether `manager` can reach `level` once `reach` is unlocked. The infrastructure alone
  // knows no source of cards and coins, so on its own it takes a manager as levelled once its
  // object is there; the milestone check asks the real question.
  using ManagerReaches =
      std::function<bool(const Manager& manager, int32_t level, const Reach& reach)>;
  static Reach Reachable(const InfrastructureDb& db, const ManagerReaches& managerReaches = {});
};

}  // namespace FENK
