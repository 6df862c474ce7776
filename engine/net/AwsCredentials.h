#pragma once
#include <cstdint>
#include <string>

namespace engine::net {

// Temporary credentials of the identity pool. They are secrets: kept in memory only, never
// logged, never stored.
struct AwsCredentials {
  std::string accessKeyId;
  std::string secretKey;
  std::string sessionToken;
  // Seconds since 1970-01-01 UTC.
  int64_t expirationUtc = 0;
};

}  // namespace engine::net
