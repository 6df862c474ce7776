#pragma once
#include <cstdint>
#include <string>

#include "engine/net/AwsCredentials.h"

namespace engine::net {

struct ObjectResult {
  bool ok = false;
  std::string body;
  // Why it failed, for a log line (no secret in it).
  std::string error;
};

// Reads one object of the cloud object store with a GET signed with Signature Version 4.
class ObjectStoreClient {
 public:
  explicit ObjectStoreClient(std::string region) : _region(std::move(region)) {}

  // `utcSeconds` dates the signature; the answer is capped at 64 KiB.
  ObjectResult GetObject(const std::string& bucket, const std::string& key,
                         const AwsCredentials& credentials, int64_t utcSeconds,
                         long timeoutMs) const;

  // Bucket names go into a host name: 3 to 63 lower-case letters, digits, '.' and '-'.
  static bool IsValidBucket(const std::string& bucket);

 private:
  std::string _region;
};

}  // namespace engine::net
