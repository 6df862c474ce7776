/*
 * Evaluates a smooth curve through keys that must be sorted by time, and builds the default
 * throwing arc.
 */
#include "game/hub/storages/FloatCurve.h"

#include <cstddef>

namespace FENK::Hub::Transit {

float FloatCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The early returns leave t strictly between the first and last key, so there are at least two
  // keys and the search ends inside the list.
  std::size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Slope between a key's two neighbours; an end key stands in for its missing one. For (0,0),
  // (1,1), (2,4) the slopes are 1, 2 and 3.
  auto slope = [&](std::size_t k) {
    const Key& before = keys[k == 0 ? 0 : k - 1];
    const Key& after = keys[k + 1 < keys.size() ? k + 1 : k];
    float dt = after.time - before.time;
    return dt > 0 ? (after.value - before.value) / dt : 0.0f;
  };
  float u = (t - a.time) / span;
  float u2 = u * u, u3 = u2 * u;
  // Slopes are per unit of time while u runs from 0 to 1, hence the factor span.
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * slope(i - 1) +
         (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * slope(i);
}

FloatCurve FloatCurve::Arc() {
  FloatCurve curve;
  for (int i = 0; i <= 8; ++i) {
    float t = i / 8.0f;
    // Nine samples of a parabola: t = 0.25 gives 0.75, t = 0.5 gives 1.
    curve.keys.push_back({t, 4 * t * (1 - t)});
  }
  return curve;
}

}  // namespace FENK::Hub::Transit
