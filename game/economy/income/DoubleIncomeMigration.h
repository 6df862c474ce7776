#pragma once
#include <string>

#include "framework/core/migrations/MigrationManager.h"

namespace FENK {

// Saves from before the video offer: their "income_objects" record gains DoubleIncomeEndsAt
// (no boost ran, 0), so that every record of that name has the same fields whichever version
// wrote it. A record that is not a JSON object is not touched: the step fails, and the
// income model's own load keeps the text aside and starts that record afresh.
class DoubleIncomeMigration {
 public:
  static constexpr const char* ID = "Migrate_1_2_0";
  static constexpr const char* RECORD = "income_objects";
  static constexpr const char* FIELD = "DoubleIncomeEndsAt";

  // Enters the step with the migration manager; before the framework is built.
  static void Register();
  static bool Step(const engine::PreferencesStore& saves, VARN::MigrationChanges& changes,
                   std::string& why);
};

}  // namespace FENK
