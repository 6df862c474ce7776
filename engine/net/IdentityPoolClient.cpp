/*
 * Obtains temporary AWS credentials in two steps: GetId trades a pool id for an identity id, and
 * GetCredentialsForIdentity trades that identity id for keys. Both check the region, send one JSON
 * request through Post, and validate the fields they use before setting ok. Failures are reported
 * as text in the result, with the service's own error type beside it when one was sent. The object
 * holds just the region, so calls share no changing state.
 */
#include "engine/net/IdentityPoolClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/net/EndpointOverride.h"
#include "engine/net/HttpsClient.h"

namespace engine::net {

namespace {

constexpr size_t MAX_ID_LENGTH = 128;
constexpr size_t MAX_KEY_LENGTH = 256;
constexpr size_t MAX_TOKEN_LENGTH = 8192;

// Outcome of one POST. `answer` is filled only together with ok, and it is then a JSON object;
// serviceErrorType stays empty unless the service refused with a string `__type`.
struct Call {
  bool ok = false;
  nlohmann::json answer;
  std::string error;
  std::string serviceErrorType;
};

// Keeps only characters that are safe in a log line; service error types are short names.
std::string Printable(const std::string& text) {
  std::string out;
  // The cut to 80 characters comes before the filter, so dropped characters count towards it. The
  // cast matters because isalnum is undefined for negative char values.
  for (char c : text.substr(0, 80))
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '#' || c == '_') out += c;
  return out;
}

// Credentials travel in request headers: printable ASCII without spaces, so none can end a
// header line early.
bool IsHeaderSafe(const std::string& text, size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  for (unsigned char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

Call Post(const std::string& region, const std::string& target, const nlohmann::json& body,
          long timeoutMs) {
  Call call;
  HttpsRequest request;
  request.method = "POST";
  // An override replaces both the host and the CA file, so the region then plays no part in the
  // URL.
  if (auto local = EndpointOverride::Get()) {
    request.url = local->baseUrl + "/";
    request.extraCaFile = local->caFile;
  } else {
    // The region becomes part of the host name, which is why both callers run IsValidRegion before
    // coming here.
    request.url = "https://cognito-identity." + region + ".amazonaws.com/";
  }
  // Both operations post to the same URL; this header picks the operation, such as
  // AWSCognitoIdentityService.GetId.
  request.headers = {{"Content-Type", "application/x-amz-json-1.1"},
                     {"X-Amz-Target", "AWSCognitoIdentityService." + target}};
  request.body = body.dump();
  request.totalTimeoutMs = timeoutMs;
  // Connecting may use at most two seconds of the total: 10000 gives 2000, while 500 stays 500.
  request.connectTimeoutMs = std::min(timeoutMs, 2000L);
  HttpsResponse response = HttpsClient::Send(request);
  // With exceptions switched off, a malformed or empty body yields a discarded value instead of a
  // throw, so parsing ahead of the error checks is harmless.
  nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
  if (response.error != HttpsError::None) {
    call.error = target + ": " + response.Describe();
    return call;
  }
  if (!response.Ok()) {
    call.error = target + ": " + response.Describe();
    if (answer.is_object() && answer.contains("__type") && answer["__type"].is_string()) {
      std::string type = answer["__type"].get<std::string>();
      // Some services prefix the type with its namespace ("...#ResourceNotFoundException").
      if (auto hash = type.rfind('#'); hash != std::string::npos) type = type.substr(hash + 1);
      call.serviceErrorType = Printable(type);
      call.error += " " + call.serviceErrorType;
    }
    return call;
  }
  // A successful status can still carry an array or a bare value, which parses but has no named
  // fields to read.
  if (answer.is_discarded() || !answer.is_object()) {
    call.error = target + ": the answer is not a JSON object";
    return call;
  }
  call.ok = true;
  call.answer = std::move(answer);
  return call;
}

}  // namespace

bool IdentityPoolClient::IsValidRegion(const std::string& region) {
  // The empty test must come first, since front() and back() are undefined on an empty string.
  // "eu-west-1" passes; "-eu" and "EU-west-1" do not.
  if (region.empty() || region.size() > 32 || region.front() == '-' || region.back() == '-')
    return false;
  for (unsigned char c : region)
    if (!(std::islower(c) || std::isdigit(c) || c == '-')) return false;
  return true;
}

bool IdentityPoolClient::IsValidIdentityId(const std::string& id) {
  if (id.empty() || id.size() > MAX_ID_LENGTH || id.find(':') == std::string::npos) return false;
  for (unsigned char c : id)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == ':')) return false;
  return true;
}

IdentityResult IdentityPoolClient::GetId(const std::string& identityPoolId, long timeoutMs) const {
  IdentityResult result;
  if (!IsValidRegion(_region)) {
    result.error = "GetId: the identity region \"" + _region + "\" is not a region name";
    return result;
  }
  if (!IsValidIdentityId(identityPoolId)) {
    result.error = "GetId: the identity pool id \"" + identityPoolId + "\" is not a pool id";
    return result;
  }
  Call call = Post(_region, "GetId", {{"IdentityPoolId", identityPoolId}}, timeoutMs);
  // Copied before the ok check so that a failed result carries it too.
  result.serviceErrorType = call.serviceErrorType;
  if (!call.ok) {
    result.error = call.error;
    return result;
  }
  const auto it = call.answer.find("IdentityId");
  // The order matters: get<std::string>() throws on a value that is not a string, so is_string()
  // has to be tested first.
  if (it == call.answer.end() || !it->is_string() || !IsValidIdentityId(it->get<std::string>())) {
    result.error = "GetId: the answer has no valid IdentityId";
    return result;
  }
  result.ok = true;
  result.identityId = it->get<std::string>();
  return result;
}

CredentialsResult IdentityPoolClient::GetCredentialsForIdentity(const std::string& identityId,
                                                                long timeoutMs) const {
  CredentialsResult result;
  if (!IsValidRegion(_region)) {
    result.error =
        "GetCredentialsForIdentity: the identity region \"" + _region + "\" is not a region name";
    return result;
  }
  Call call = Post(_region, "GetCredentialsForIdentity", {{"IdentityId", identityId}}, timeoutMs);
  result.serviceErrorType = call.serviceErrorType;
  if (!call.ok) {
    result.error = call.error;
    return result;
  }
  const auto credentials = call.answer.find("Credentials");
  if (credentials == call.answer.end() || !credentials->is_object()) {
    result.error = "GetCredentialsForIdentity: the answer has no Credentials";
    return result;
  }
  // Copies one credential field into `out`, or writes an error naming the field and returns false.
  // The `||` chain below stops at the first failure, so the error names the first bad field.
  auto text = [&](const char* name, size_t maxLength, std::string& out) {
    const auto field = credentials->find(name);
    if (field == credentials->end() || !field->is_string() ||
        !IsHeaderSafe(field->get<std::string>(), maxLength)) {
      result.error =
          std::string("GetCredentialsForIdentity: the credentials have no valid ") + name;
      return false;
    }
    out = field->get<std::string>();
    return true;
  };
  AwsCredentials& out = result.credentials;
  if (!text("AccessKeyId", MAX_ID_LENGTH, out.accessKeyId) ||
      !text("SecretKey", MAX_KEY_LENGTH, out.secretKey) ||
      !text("SessionToken", MAX_TOKEN_LENGTH, out.sessionToken)) {
    // Earlier fields may already be filled when a later one fails, so all are cleared: a failed
    // result never holds half a set of credentials.
    out = {};
    return result;
  }
  const auto expiration = credentials->find("Expiration");
  // The bounds also keep the cast to int64_t defined, as NaN and huge values are refused. A time
  // in seconds such as 1700000000.9 passes and is cut to 1700000000; the same time in
  // milliseconds, about 1.7e12, exceeds 1e11 and fails.
  if (expiration == credentials->end() || !expiration->is_number() ||
      !std::isfinite(expiration->get<double>()) || expiration->get<double>() <= 0 ||
      expiration->get<double>() > 1e11) {
    out = {};
    result.error = "GetCredentialsForIdentity: the credentials have no valid Expiration";
    return result;
  }
  out.expirationUtc = static_cast<int64_t>(expiration->get<double>());
  result.ok = true;
  return result;
}

}  // namespace engine::net
