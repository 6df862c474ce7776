#pragma once
#include <string>

namespace VARN {

// The sound keys of the audio asset that code plays, and the one call to play them from
// anywhere: before the services exist (or without the asset) it plays nothing.
class Sounds {
 public:
  static constexpr const char* TAP = "tap";
  static constexpr const char* PURCHASE = "purchase";
  static constexpr const char* UPGRADE = "upgrade";
  static constexpr const char* LEVEL_UP = "level_up";
  static constexpr const char* COINS = "coins";
  static constexpr const char* WINDOW_OPEN = "window_open";
  static constexpr const char* WINDOW_CLOSE = "window_close";
  static constexpr const char* BARREL_LANDING = "barrel_landing";
  static constexpr const char* ERROR = "error";

  static void Play(const std::string& soundKey);
};

}  // namespace VARN
