#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/AwsCredentials.h"
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

class Config;

// The identity id the identity pool gave this device, kept so the device keeps its identity.
struct AwsIdentityRecord {
  std::string identityId;
  template <class V>
  void Fields(V& v) {
    v("identityId", identityId);
  }
};

// The cloud store client on the framework's root object: reads the server-data object with
// anonymous identity-pool credentials. The credentials stay in memory only and are fetched
// again when they are within five minutes of expiring; the identity id is kept in the save
// store. A fetch blocks its caller and is bounded as a whole by FETCH_TIME_LIMIT_MS.
class AWSS3Provider : public VARNBehaviour {
 public:
  using Completion = std::function<void(const std::optional<std::string>&)>;
  using UtcClock = std::function<int64_t()>;
  using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr long FETCH_TIME_LIMIT_MS = 4000;
  static constexpr int64_t CREDENTIALS_REFRESH_MARGIN_SECONDS = 5 * 60;
  static constexpr const char* IDENTITY_SAVE_KEY = "aws_identity";

  std::string TypeName() const override { return "AWSS3Provider"; }

  const std::string& IdentityPoolId() const;
  const std::string& CognitoIdentityRegion() const;
  const std::string& S3Region() const;
  const std::string& BucketName() const;
  const std::string& FileName() const;

  // Reads the object and hands its text, every backslash removed, to `onComplete`. On any
  // failure logs the access-denied warning and does not call it.
  void SendRequest(const Completion& onComplete);
  // The failure path without trying: no network to try on.
  void ReportUnreachable();

  // Tests inject the wall clock (seconds since 1970, UTC) and the clock of the time limit;
  // null restores the system's.
  static void SetClocks(UtcClock utc, MonotonicClock monotonic);

 protected:
  void Start() override;

 private:
  const Config& Settings() const;
  bool EnsureCredentials(std::chrono::steady_clock::time_point deadline, std::string& why);
  bool FetchIdentityId(std::chrono::steady_clock::time_point deadline, std::string& why);
  void Fail(const std::string& why) const;

  std::optional<engine::net::AwsCredentials> _credentials;
  std::string _identityId;
};

}  // namespace VARN
