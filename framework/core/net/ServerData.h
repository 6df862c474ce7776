#pragma once
#include <string>

namespace VARN {

// The server-data file: which game version is current.
struct ServerData {
  // Three dot-separated integers (major.minor.patch).
  std::string version;
  // Carried in the file; not read by the game.
  std::string eventName;

  template <class V>
  void Fields(V& v) {
    v("version", version);
    v("eventName", eventName);
  }
};

}  // namespace VARN
