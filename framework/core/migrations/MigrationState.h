#pragma once
#include <string>
#include <vector>

namespace VARN {

// The migrations already applied, in the order applied; saved under "migrations".
struct MigrationState {
  std::vector<std::string> Versions;

  template <class V>
  void Fields(V& v) {
    v("Versions", Versions);
  }
};

}  // namespace VARN
