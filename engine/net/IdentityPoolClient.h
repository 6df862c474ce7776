#pragma once
#include <string>

#include "engine/net/AwsCredentials.h"

namespace engine::net {

struct IdentityResult {
  bool ok = false;
  std::string identityId;
  // Why it failed, for a log line (no secret in it).
  std::string error;
  // The service's error type ("ResourceNotFoundException") when it answered with one.
  std::string serviceErrorType;
};

struct CredentialsResult {
  bool ok = false;
  AwsCredentials credentials;
  std::string error;
  std::string serviceErrorType;
};

// The identity pool's unsigned JSON 1.1 calls for anonymous (unauthenticated) identities, at
// the regional endpoint of `region` (or the test endpoint when one is set).
class IdentityPoolClient {
 public:
  explicit IdentityPoolClient(std::string region) : _region(std::move(region)) {}

  IdentityResult GetId(const std::string& identityPoolId, long timeoutMs) const;
  CredentialsResult GetCredentialsForIdentity(const std::string& identityId, long timeoutMs) const;

  // A region's system name goes into a host name: lower-case letters, digits and inner dashes.
  static bool IsValidRegion(const std::string& region);
  // Identity and pool ids: "<region>:<id>" of letters, digits, '-', '_' and ':'.
  static bool IsValidIdentityId(const std::string& id);

 private:
  std::string _region;
};

}  // namespace engine::net
