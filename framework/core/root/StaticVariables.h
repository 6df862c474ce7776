/*
 * Shared scene names; a restart loads the Loader scene by its constant.
 */
#pragma once

namespace VARN {

struct StaticVariables {
  static constexpr const char* Loader = "Loader";
  static constexpr const char* Hub = "Hub";
  static constexpr const char* Level = "Level";
};

}  // namespace VARN
