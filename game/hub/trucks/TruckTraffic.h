#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace FENK::Hub::Transit {

// Where a truck stands on the ground plane (x, z), which way its cab points and how it moves,
// as the traffic rule sees it.
struct TruckPose {
  glm::vec2 position{0.0f};
  glm::vec2 heading{0.0f, 1.0f};  // unit length
  glm::vec2 velocity{0.0f};       // world units per second, as it drives now
  float cruiseSpeed = 0;          // as it would drive unhindered
  // On its way somewhere (also while it waits for another). A parked truck is driven around,
  // never queued behind: it may stand there for as long as its storages are full.
  bool moving = false;
  // Lower goes first where two trucks would each run into the other.
  int priority = 0;
  // Close to the storage it drives to or has just left. Several trucks serve one storage and
  // turn there: a queue in front of it would block the one that must come back out, so
  // there the crowd's avoidance alone keeps them apart.
  bool atStorage = false;
};

// The rule trucks keep on the roads. A truck looks a moment ahead: driving on at its cruise
// speed, would its body come within GAP of another truck's as that one drives on now? Then it
// slows, and stops before that happens: it queues behind a slower truck and waits at a
// crossing for the one crossing in front of it. Where both would run into each other (head-on,
// nose to nose at a crossing) the one with the lower priority number drives on, the other
// waits, and the crowd's avoidance steers the one that drives around the one that waits.
class TruckTraffic {
 public:
  // A truck's footprint about its node: the chassis of the map's trucks.
  static constexpr float HALF_LENGTH = 1.15f;
  static constexpr float HALF_WIDTH = 0.45f;
  // Clear ground kept between two trucks' bodies.
  static constexpr float GAP = 0.5f;
  // How far ahead in time a truck looks, and at least how far in distance (slow lines).
  static constexpr float LOOK_AHEAD_SECONDS = 1.2f;
  static constexpr float MIN_LOOK_AHEAD = 3.0f;
  // A conflict this close in time stops the truck; further ones slow it in proportion.
  static constexpr float STOP_SECONDS = 0.3f;
  // A truck that has waited this long drives on regardless for RELEASE_SECONDS, the crowd's
  // avoidance alone steering it: no ring of trucks, each waiting for the next, stands for ever.
  // The hub's one avenue carries every line both ways; a longer patience gridlocks it at the
  // oil field and costs the income its deliveries (playing must pay).
  static constexpr float PATIENCE_SECONDS = 0.8f;
  static constexpr float RELEASE_SECONDS = 2.0f;
  // How close to a storage counts as at it.
  static constexpr float STORAGE_REACH = 2.5f;

  static float LookAhead(float cruiseSpeed);
  // When `self`, driving straight on at its cruise speed, would first come within GAP of
  // `other` driving on at its velocity; 0 when they are that close now, infinite when not
  // within the look-ahead.
  static float TimeToConflict(const TruckPose& self, const TruckPose& other);
  // The share of its cruise speed (0 to 1) `self` may drive at now among `others`.
  static float SpeedShare(const TruckPose& self, const std::vector<TruckPose>& others);
};

}  // namespace FENK::Hub::Transit
