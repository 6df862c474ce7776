#pragma once
#include <vector>

namespace FENK::Hub::Transit {

// A float-to-float curve through keys (time, value), smooth between them (cubic Hermite with
// tangents from the neighbouring keys), flat outside the first and last key.
struct FloatCurve {
  struct Key {
    float time = 0;
    float value = 0;
    template <class V>
    void Fields(V& v) {
      v("time", time);
      v("value", value);
    }
  };
  std::vector<Key> keys;

  float Evaluate(float t) const;
  // The default arc of a thrown barrel: 0 at both ends, 1 at the middle.
  static FloatCurve Arc();

  template <class V>
  void Fields(V& v) {
    v("keys", keys);
  }
};

}  // namespace FENK::Hub::Transit
