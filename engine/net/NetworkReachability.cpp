/*
 * Reports reachability from an installed source function or, without one, from a scan of the
 * machine's network interfaces. The source and its mutex are process-wide and shared by Current
 * and SetSource.
 */
#include "engine/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>

namespace engine::net {

namespace {
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}
std::function<int32_t()>& Source() {
  static std::function<int32_t()> source;
  return source;
}
}  // namespace

int32_t NetworkReachability::Current() {
  std::function<int32_t()> source;
  {
    std::lock_guard lock(Mutex());
    // Copied under the lock but called after its release, so a source may itself call SetSource
    // without deadlocking.
    source = Source();
  }
  return source ? source() : FromSystem();
}

void NetworkReachability::SetSource(std::function<int32_t()> source) {
  std::lock_guard lock(Mutex());
  Source() = std::move(source);
}

int32_t NetworkReachability::FromSystem() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NOT_REACHABLE;
  int32_t result = NOT_REACHABLE;
  for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    // getifaddrs lists interfaces without an address with a null pointer here.
    if (it->ifa_addr == nullptr) continue;
    const int family = it->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = it->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
      result = LOCAL_AREA;
      // Leaves the loop rather than the function, so the list is still freed.
      break;
    }
  }
  freeifaddrs(list);
  return result;
}

}  // namespace engine::net
