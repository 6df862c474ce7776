#pragma once
#include <cstdint>
#include <functional>

namespace engine::net {

// Internet reachability as the game reads it: 0 not reachable, 1 through the carrier's data
// network, 2 through a local-area network.
class NetworkReachability {
 public:
  static constexpr int32_t NOT_REACHABLE = 0;
  static constexpr int32_t CARRIER = 1;
  static constexpr int32_t LOCAL_AREA = 2;

  // On the desktop: 2 while an interface that is up, running and not loopback has an
  // address, else 0. Cheap enough to ask every custom tick.
  static int32_t Current();
  // Tests replace the source; null restores the system's.
  static void SetSource(std::function<int32_t()> source);
  static int32_t FromSystem();
};

}  // namespace engine::net
