#include "game/hub/trucks/TruckTraffic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace FENK::Hub::Transit {
namespace {

constexpr float NEVER = std::numeric_limits<float>::infinity();
constexpr int SAMPLES = 16;
// The footprint's half diagonal: no part of a truck lies further from its node.
const float BODY_RADIUS = std::hypot(TruckTraffic::HALF_LENGTH, TruckTraffic::HALF_WIDTH);
constexpr float ONCOMING_COS = -0.7f;  // headings more than about 135 degrees apart  // over the
                                       // look-ahead: a step well under a body length

// The footprint's corners, grown by `grow` on every side.
std::array<glm::vec2, 4> Corners(glm::vec2 center, glm::vec2 heading, float grow) {
  const glm::vec2 ahead = heading * (TruckTraffic::HALF_LENGTH + grow);
  const glm::vec2 side = glm::vec2(heading.y, -heading.x) * (TruckTraffic::HALF_WIDTH + grow);
  return {center + ahead + side, center + ahead - side, center - ahead - side,
          center - ahead + side};
}

// Separating axes of two rectangles: the edge directions of both.
bool Overlap(const std::array<glm::vec2, 4>& a, const std::array<glm::vec2, 4>& b) {
  for (const auto* shape : {&a, &b}) {
    for (int i = 0; i < 2; ++i) {
      const glm::vec2 axis = (*shape)[i + 1] - (*shape)[i];
      float minA = NEVER, maxA = -NEVER, minB = NEVER, maxB = -NEVER;
      for (const glm::vec2& p : a) {
        minA = std::min(minA, glm::dot(p, axis));
        maxA = std::max(maxA, glm::dot(p, axis));
      }
      for (const glm::vec2& p : b) {
        minB = std::min(minB, glm::dot(p, axis));
        maxB = std::max(maxB, glm::dot(p, axis));
      }
      if (maxA < minB || maxB < minA) return false;
    }
  }
  return true;
}

}  // namespace

float TruckTraffic::LookAhead(float cruiseSpeed) {
  return cruiseSpeed > 0 ? std::max(LOOK_AHEAD_SECONDS, MIN_LOOK_AHEAD / cruiseSpeed)
                         : LOOK_AHEAD_SECONDS;
}

float TruckTraffic::TimeToConflict(const TruckPose& self, const TruckPose& other) {
  const float horizon = LookAhead(self.cruiseSpeed);
  const glm::vec2 selfVelocity = self.heading * self.cruiseSpeed;
  // Too far apart to meet within the look-ahead: most pairs on the map, decided at once.
  const float reach = (self.cruiseSpeed + glm::length(other.velocity)) * horizon + 2 * BODY_RADIUS +
                      TruckTraffic::GAP;
  if (glm::distance(self.position, other.position) > reach) return NEVER;
  for (int i = 0; i <= SAMPLES; ++i) {
    const float t = horizon * static_cast<float>(i) / SAMPLES;
    if (Overlap(Corners(self.position + selfVelocity * t, self.heading, GAP / 2),
                Corners(other.position + other.velocity * t, other.heading, GAP / 2)))
      return t;
  }
  return NEVER;
}

float TruckTraffic::SpeedShare(const TruckPose& self, const std::vector<TruckPose>& others) {
  const float horizon = LookAhead(self.cruiseSpeed);
  if (self.atStorage) return 1.0f;
  float share = 1.0f;
  for (const TruckPose& other : others) {
    if (!other.moving || other.atStorage) continue;
    // Oncoming trucks pass each other on the two-lane roads; where a parked truck narrows the
    // road to one lane, a truck waiting for an oncoming one would wait for ever.
    if (glm::dot(self.heading, other.heading) < ONCOMING_COS) continue;
    const float t = TimeToConflict(self, other);
    if (t == NEVER) continue;
    // Would the other, driving on as it wants, run into us as we drive now, with us ahead of
    // it, not behind? Then exactly one of the two drives on, or both would wait for each other.
    // A truck behind another always waits for it.
    const bool ahead = glm::dot(self.position - other.position, other.heading) > 0;
    const bool mutual = ahead && TimeToConflict(other, self) != NEVER;
    if (mutual && self.priority < other.priority) continue;
    share = std::min(share, std::clamp((t - STOP_SECONDS) / (horizon - STOP_SECONDS), 0.0f, 1.0f));
  }
  return share;
}

}  // namespace FENK::Hub::Transit
