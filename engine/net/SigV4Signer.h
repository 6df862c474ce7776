#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/AwsCredentials.h"

namespace engine::net {

// A request as Signature Version 4 sees it. `path` is already URI-encoded the way it goes on
// the wire (the object store signs it as sent, without normalising dot segments); query keys
// and values are raw and encoded by the signer.
struct SigV4Request {
  std::string method = "GET";
  std::string path = "/";
  std::vector<std::pair<std::string, std::string>> query;
  // Every header listed here is signed; names in any case, repeated names keep their order.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string payloadHashHex;
};

// AWS Signature Version 4 for one region and service (HMAC-SHA256).
class SigV4Signer {
 public:
  SigV4Signer(std::string region, std::string service)
      : _region(std::move(region)), _service(std::move(service)) {}

  // Adds x-amz-date, x-amz-security-token (when the credentials carry one) and, when asked,
  // x-amz-content-sha256 to the headers, all signed, then the Authorization header.
  void Sign(SigV4Request& request, const AwsCredentials& credentials, int64_t utcSeconds,
            bool addContentSha256) const;

  static std::string CanonicalRequest(const SigV4Request& request);
  static std::string SignedHeaders(const SigV4Request& request);
  std::string Scope(const std::string& amzDate) const;
  std::string StringToSign(const std::string& amzDate, const std::string& canonicalRequest) const;
  std::string Signature(const std::string& secretKey, const std::string& amzDate,
                        const std::string& stringToSign) const;
  std::string Authorization(const SigV4Request& request, const AwsCredentials& credentials,
                            const std::string& amzDate) const;

  // "20150830T123600Z" for a UTC time in seconds since 1970.
  static std::string AmzDate(int64_t utcSeconds);
  // RFC 3986 encoding as the signature wants it: unreserved characters stay, every other byte
  // becomes %XX; '/' stays when `keepSlash` (paths).
  static std::string UriEncode(std::string_view text, bool keepSlash);

 private:
  std::string _region;
  std::string _service;
};

}  // namespace engine::net
