#pragma once
#include <optional>
#include <string>

namespace engine::net {

// Points the cloud services at a local stand-in: identity calls go to `baseUrl` + "/", the
// object to `baseUrl` + "/" + bucket + "/" + key, and `caFile` is trusted besides the system's
// authorities. Only builds configured with FUELHUB_NET_TEST_ENDPOINT (test and benchmark
// builds) honour it, and only for https://127.0.0.1; a shipping build has no way to set it,
// so nothing a player or a file can change moves the game to another server.
struct TestEndpoint {
  std::string baseUrl;
  std::string caFile;
};

class EndpointOverride {
 public:
  // False (and logged) when the build ignores overrides or the URL is not https://127.0.0.1.
  static bool Set(const TestEndpoint& endpoint);
  static void Clear();
  static std::optional<TestEndpoint> Get();
};

}  // namespace engine::net
