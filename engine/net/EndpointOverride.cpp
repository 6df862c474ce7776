/*
 * Holds one endpoint override for the whole process behind a mutex. Set stores a value only in
 * builds compiled with the test define, and Get returns a copy, so callers hold no reference into
 * the guarded value.
 */
#include "engine/net/EndpointOverride.h"

#include <mutex>

#include "engine/log/Log.h"

namespace engine::net {

namespace {
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}
std::optional<TestEndpoint>& Current() {
  static std::optional<TestEndpoint> current;
  return current;
}
}  // namespace

bool EndpointOverride::Set(const TestEndpoint& endpoint) {
#ifdef FUELHUB_NET_TEST_ENDPOINT
  const std::string prefix = "https://127.0.0.1:";
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. Whatever follows must be digits: 8443 passes, 8443/ does not.
  if (endpoint.baseUrl.rfind(prefix, 0) != 0 ||
      endpoint.baseUrl.find_first_not_of("0123456789", prefix.size()) != std::string::npos) {
    Log::Error("Endpoint override refused: only https://127.0.0.1:<port> is allowed");
    return false;
  }
  std::lock_guard lock(Mutex());
  Current() = endpoint;
  return true;
#else
  (void)endpoint;
  Log::Error("Endpoint override ignored: this build talks only to the configured services");
  return false;
#endif
}

void EndpointOverride::Clear() {
  std::lock_guard lock(Mutex());
  Current().reset();
}

std::optional<TestEndpoint> EndpointOverride::Get() {
  std::lock_guard lock(Mutex());
  return Current();
}

}  // namespace engine::net
