/*
 * Downloads one object over HTTPS with a signed GET. GetObject checks its names, builds host and
 * encoded path, has SigV4Signer add the signing headers, then sends exactly what was signed. A bad
 * name ends the call before anything is sent, and the result then carries an error and no body.
 */
#include "engine/net/ObjectStoreClient.h"

#include <algorithm>
#include <cctype>

#include "engine/net/EndpointOverride.h"
#include "engine/net/HttpsClient.h"
#include "engine/net/IdentityPoolClient.h"
#include "engine/net/Sha256.h"
#include "engine/net/SigV4Signer.h"

namespace engine::net {

namespace {

constexpr size_t MAX_KEY_LENGTH = 1024;

// The store names its refusal in <Code>; only that short name reaches the log.
std::string ErrorCode(const std::string& body) {
  const auto start = body.find("<Code>");
  if (start == std::string::npos) return {};
  const auto end = body.find("</Code>", start);
  if (end == std::string::npos) return {};
  // The 6 is the length of "<Code>". In "<Code>NoSuchKey</Code>" start is 0 and end is 15, so 15 -
  // 0 - 6 = 9 characters are taken. The end tag is found after the start tag, so the subtraction
  // cannot wrap.
  std::string code = body.substr(start + 6, std::min<size_t>(end - start - 6, 64));
  code.erase(
      std::remove_if(code.begin(), code.end(), [](unsigned char c) { return !std::isalnum(c); }),
      code.end());
  return code;
}

}  // namespace

bool ObjectStoreClient::IsValidBucket(const std::string& bucket) {
  // The length test also guarantees that front() and back() below have a character to read.
  if (bucket.size() < 3 || bucket.size() > 63) return false;
  for (unsigned char c : bucket)
    if (!(std::islower(c) || std::isdigit(c) || c == '.' || c == '-')) return false;
  return std::isalnum(static_cast<unsigned char>(bucket.front())) &&
         std::isalnum(static_cast<unsigned char>(bucket.back()));
}

ObjectResult ObjectStoreClient::GetObject(const std::string& bucket, const std::string& key,
                                          const AwsCredentials& credentials, int64_t utcSeconds,
                                          long timeoutMs) const {
  ObjectResult result;
  if (!IdentityPoolClient::IsValidRegion(_region)) {
    result.error = "GetObject: the bucket region \"" + _region + "\" is not a region name";
    return result;
  }
  if (!IsValidBucket(bucket)) {
    result.error = "GetObject: \"" + bucket + "\" is not a bucket name";
    return result;
  }
  if (key.empty() || key.size() > MAX_KEY_LENGTH) {
    result.error = "GetObject: the object key must have 1 to 1024 characters";
    return result;
  }

  HttpsRequest request;
  SigV4Request toSign;
  std::string host;
  if (auto local = EndpointOverride::Get()) {
    // Path-style addressing: the local stand-in has one host for every bucket.
    host = local->baseUrl.substr(std::string("https://").size());
    toSign.path = SigV4Signer::UriEncode("/" + bucket + "/" + key, true);
    request.extraCaFile = local->caFile;
  } else {
    host = bucket + ".s3." + _region + ".amazonaws.com";
    toSign.path = SigV4Signer::UriEncode("/" + key, true);
  }
  // The URL uses the same encoded path that is signed. The service recomputes the signature from
  // what it receives, so any difference would make it refuse the request.
  request.url = "https://" + host + toSign.path;
  toSign.method = "GET";
  toSign.payloadHashHex = Sha256::EMPTY_HEX;
  toSign.headers.emplace_back("host", host);
  SigV4Signer(_region, "s3").Sign(toSign, credentials, utcSeconds, true);
  // Taken after Sign, which appends the date, token, hash and Authorization headers.
  request.headers = toSign.headers;
  request.totalTimeoutMs = timeoutMs;
  request.connectTimeoutMs = std::min(timeoutMs, 2000L);

  HttpsResponse response = HttpsClient::Send(request);
  if (!response.Ok()) {
    result.error = "GetObject: " + response.Describe();
    // Only a completed HTTP exchange can have an error document in its body.
    if (response.error == HttpsError::None) {
      if (std::string code = ErrorCode(response.body); !code.empty()) result.error += " " + code;
    }
    return result;
  }
  result.ok = true;
  result.body = std::move(response.body);
  return result;
}

}  // namespace engine::net
