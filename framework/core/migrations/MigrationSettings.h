#pragma once
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// One save migration, named by the step the manager runs for it.
struct MigrationData {
  std::string ID;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
  }
};

// The migrations to consider, in the order they are applied, from "MigrationSettings".
class MigrationSettings : public VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "MigrationSettings";

  std::vector<MigrationData> migrations;
  const std::vector<MigrationData>& GetMigrations() const { return migrations; }

  // Refuses an empty or repeated ID and one that names no step of the manager.
  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("migrations", migrations);
  }
};

}  // namespace VARN
