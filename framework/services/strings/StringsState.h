#pragma once
#include <string>

namespace VARN {

// Saved under "strings": the player's locale; empty until one has been chosen.
struct StringsState {
  std::string CurrentLocale;
  template <class V>
  void Fields(V& v) {
    v("CurrentLocale", CurrentLocale);
  }
};

}  // namespace VARN
