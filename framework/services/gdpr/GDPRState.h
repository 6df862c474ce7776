#pragma once

namespace VARN {

// Saved under "gdpr".
struct GDPRState {
  // The player closed the consent window, which counts as consent.
  bool Applied = false;
  // Cleared by the loader on the first start.
  bool FirstLaunched = true;
  template <class V>
  void Fields(V& v) {
    v("Applied", Applied);
    v("FirstLaunched", FirstLaunched);
  }
};

}  // namespace VARN
