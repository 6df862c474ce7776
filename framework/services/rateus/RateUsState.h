#pragma once

namespace VARN {

// Saved under "rateus".
struct RateUsState {
  // The player agreed in the rating window.
  bool Rated = false;
  template <class V>
  void Fields(V& v) {
    v("Rated", Rated);
  }
};

}  // namespace VARN
