#pragma once
#include <string>
#include <vector>

namespace FENK {

class InfrastructureDb;

// Checks the infrastructure content for what would make the game misbehave later: tables out of
// order or not starting at level 1, rows without the improvement the models read, ids that are
// missing, repeated or named by nothing, enumeration values out of range, and conditions that
// can never hold. Each problem names the table, the record's id and the field path.
class InfrastructureValidator {
 public:
  static std::vector<std::string> Check(const InfrastructureDb& db);
};

}  // namespace FENK
