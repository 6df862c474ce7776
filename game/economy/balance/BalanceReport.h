#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/database/InfrastructureDb.h"

namespace FENK {

// What the designer tool prints: the compact text of an amount, an object's or a transport's
// full state per level, and the content check, computed by the same code as the game. Each
// operation either writes its whole output or writes nothing and returns an error line that
// names the argument at fault.
class BalanceReport {
 public:
  struct LevelRange {
    int32_t first = 0;
    int32_t last = 0;
  };
  // "A..B" with 0 <= A <= B; `argument` names the option in the error.
  static std::optional<LevelRange> ParseLevels(std::string_view text, const std::string& argument,
                                               std::string& error);

  struct Options {
    bool json = false;
    int32_t accuracy = 2;
  };

  // The compact notation of the fixed-point amount written as plain decimal text.
  static bool WriteFormat(std::ostream& out, const std::string& amount, const Options& options,
                          std::string& error);
  // One row per income level of `levels` at speed level `levelSpeed` with the object's manager
  // at `managerLevel` (0 = not hired).
  static bool WriteObject(std::ostream& out, const InfrastructureDb& db, const std::string& id,
                          LevelRange levels, int32_t levelSpeed, int32_t managerLevel,
                          const Options& options, std::string& error);
  // One row per transport level of `levels` with its manager at `managerLevel`.
  static bool WriteTransport(std::ostream& out, const InfrastructureDb& db, const std::string& id,
                             LevelRange levels, int32_t managerLevel, const Options& options,
                             std::string& error);
  // Loads every asset as the game does and writes each problem; true when there are none.
  static bool WriteValidation(std::ostream& out, const Options& options);

  // The fixed-point integer as an amount with `accuracy` decimals: 123456 at 2 is "1234.56".
  static std::string ExactText(const engine::BigInteger& value, int32_t accuracy);
  // The shortest text that reads back as the same float.
  static std::string FloatText(float value);
};

}  // namespace FENK
