/*
 * Fetches one object from S3 with temporary Cognito credentials and passes its text to a callback.
 * SendRequest sets a single deadline, and the identity, credentials and download calls each get
 * only what is left of it. Identity and credentials stay in the component, so a later request may
 * go straight to the download. Errors travel up as text in `why` and end in Fail, which only logs
 * them. The replaceable clocks are shared by all providers and guarded by one mutex.
 */
#include "framework/core/net/AWSS3Provider.h"

#include <algorithm>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/net/IdentityPoolClient.h"
#include "engine/net/ObjectStoreClient.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/save/SaveDB.h"

namespace VARN {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

std::mutex& ClockMutex() {
  static std::mutex mutex;
  return mutex;
}
AWSS3Provider::UtcClock& UtcSource() {
  static AWSS3Provider::UtcClock clock;
  return clock;
}
AWSS3Provider::MonotonicClock& MonotonicSource() {
  static AWSS3Provider::MonotonicClock clock;
  return clock;
}

int64_t UtcNow() {
  AWSS3Provider::UtcClock clock;
  {
    // The clock is copied under the lock and called after its release, so a slow clock holds up
    // nobody and one that calls SetClocks does not deadlock.
    std::lock_guard lock(ClockMutex());
    clock = UtcSource();
  }
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

SteadyTime MonotonicNow() {
  AWSS3Provider::MonotonicClock clock;
  {
    std::lock_guard lock(ClockMutex());
    clock = MonotonicSource();
  }
  return clock ? clock() : std::chrono::steady_clock::now();
}

// Milliseconds left before `deadline`; 0 or less when the time limit has run out.
long TimeLeftMs(SteadyTime deadline) {
  // Fractions are cut off: 0.9 ms left gives 0, which the callers treat as run out.
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - MonotonicNow()).count());
}

}  // namespace

void AWSS3Provider::SetClocks(UtcClock utc, MonotonicClock monotonic) {
  std::lock_guard lock(ClockMutex());
  UtcSource() = std::move(utc);
  MonotonicSource() = std::move(monotonic);
}

const Config& AWSS3Provider::Settings() const {
  // The running core's settings win; without a core the global ones are loaded.
  if (VarnCore* core = Varn::Core()) return core->Config();
  return GlobalSettings::Load().Config();
}

const std::string& AWSS3Provider::IdentityPoolId() const { return Settings().AWSIdentityPoolId(); }
const std::string& AWSS3Provider::CognitoIdentityRegion() const {
  return Settings().AWSCognitoIdentityRegion();
}
const std::string& AWSS3Provider::S3Region() const { return Settings().AWSS3Region(); }
const std::string& AWSS3Provider::BucketName() const { return Settings().AWSS3BucketName(); }
const std::string& AWSS3Provider::FileName() const { return Settings().AWSFileName(); }

void AWSS3Provider::Start() {
  if (!Settings().ConnectionServerEnabled())
    engine::Log::Warning("You set develop aws, but it is release build!");
}

void AWSS3Provider::Fail(const std::string& why) const {
  engine::Log::Warning("AWS S3 Provider: " + why);
  engine::Log::Warning("AWS S3 Provider: access denied to file " + FileName() + " in bucket " +
                       BucketName());
}

void AWSS3Provider::ReportUnreachable() { Fail("no network"); }

bool AWSS3Provider::FetchIdentityId(SteadyTime deadline, std::string& why) {
  const long left = TimeLeftMs(deadline);
  if (left <= 0) {
    why = "the time limit ran out before GetId";
    return false;
  }
  engine::net::IdentityPoolClient client(CognitoIdentityRegion());
  engine::net::IdentityResult result = client.GetId(IdentityPoolId(), left);
  if (!result.ok) {
    why = result.error;
    return false;
  }
  _identityId = result.identityId;
  // Written and committed at once so a device keeps its identity even if the game is killed.
  SaveDB::Save(IDENTITY_SAVE_KEY, AwsIdentityRecord{_identityId}, true);
  SaveDB::WriteToDB();
  return true;
}

bool AWSS3Provider::EnsureCredentials(SteadyTime deadline, std::string& why) {
  // With the margin of 300 s, credentials that expire in 301 s are reused and those with 300 s
  // left are replaced. The margin keeps them from expiring during the download.
  if (_credentials && _credentials->expirationUtc - UtcNow() > CREDENTIALS_REFRESH_MARGIN_SECONDS)
    return true;
  _credentials.reset();

  // The identity is looked for in memory, then in the save store, and only then requested from the
  // pool, so a device does not collect new identities.
  if (_identityId.empty()) {
    if (auto stored = SaveDB::Load<AwsIdentityRecord>(IDENTITY_SAVE_KEY)) {
      if (engine::net::IdentityPoolClient::IsValidIdentityId(stored->identityId)) {
        _identityId = stored->identityId;
      } else if (auto* store = SaveDB::Store()) {
        // Kept beside its key, like every unreadable record; a new identity replaces it.
        SaveDB::SetAside(IDENTITY_SAVE_KEY, store->GetString(IDENTITY_SAVE_KEY).value_or(""),
                         "not an identity id");
      }
    }
  }
  // True once the pool has issued an ID in this call. It limits the loop below to one replacement,
  // so a second ResourceNotFoundException ends in an error.
  bool freshIdentity = false;
  if (_identityId.empty()) {
    if (!FetchIdentityId(deadline, why)) return false;
    freshIdentity = true;
  }

  engine::net::IdentityPoolClient client(CognitoIdentityRegion());
  for (;;) {
    // Measured anew in each round, because fetching a replacement identity has used up part of the
    // time.
    const long left = TimeLeftMs(deadline);
    if (left <= 0) {
      why = "the time limit ran out before GetCredentialsForIdentity";
      return false;
    }
    engine::net::CredentialsResult result = client.GetCredentialsForIdentity(_identityId, left);
    if (result.ok) {
      _credentials = std::move(result.credentials);
      return true;
    }
    // A kept identity the pool no longer knows (the pool was reset, the save came from
    // another pool): ask for a new one, once.
    if (!freshIdentity && result.serviceErrorType == "ResourceNotFoundException") {
      _identityId.clear();
      if (!FetchIdentityId(deadline, why)) return false;
      freshIdentity = true;
      continue;
    }
    why = result.error;
    return false;
  }
}

void AWSS3Provider::SendRequest(const Completion& onComplete) {
  // One deadline covers the whole fetch: if the credentials take 3000 of the 4000 ms, GetObject
  // gets at most 1000.
  const SteadyTime deadline = MonotonicNow() + std::chrono::milliseconds(FETCH_TIME_LIMIT_MS);
  std::string why;
  if (!EnsureCredentials(deadline, why)) {
    Fail(why);
    return;
  }
  const long left = TimeLeftMs(deadline);
  if (left <= 0) {
    Fail("the time limit ran out before GetObject");
    return;
  }
  engine::net::ObjectStoreClient client(S3Region());
  engine::net::ObjectResult result =
      client.GetObject(BucketName(), FileName(), *_credentials, UtcNow(), left);
  // Dropping refused credentials makes the next SendRequest fetch new ones; other errors leave
  // them in place.
  if (!result.ok) {
    // Credentials the store refused are not tried again.
    if (result.error.find("ExpiredToken") != std::string::npos ||
        result.error.find("InvalidAccessKeyId") != std::string::npos ||
        result.error.find("InvalidToken") != std::string::npos)
      _credentials.reset();
    Fail(result.error);
    return;
  }
  std::string text = std::move(result.body);
  // Text such as {\"version\":\"1.2.0\"} becomes {"version":"1.2.0"}. Real JSON escapes lose their
  // backslash too, so the file cannot use them.
  text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
  // A std::exception from the callback is logged here and does not reach the caller of
  // SendRequest.
  try {
    if (onComplete) onComplete(text);
  } catch (const std::exception& e) {
    Fail(std::string("the completion failed: ") + e.what());
  }
}

}  // namespace VARN
