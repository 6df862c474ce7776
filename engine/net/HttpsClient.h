#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpsRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  long connectTimeoutMs = 2000;
  long totalTimeoutMs = 4000;
  // The answer is counted as it arrives and the transfer aborted past this many bytes.
  size_t maxResponseBytes = 64 * 1024;
  // A PEM file trusted in addition to the system's certificate authorities (local test peers).
  std::string extraCaFile;
};

enum class HttpsError { None, RefusedUrl, Dns, Connect, Timeout, Tls, TooLarge, Redirect, Other };

struct HttpsResponse {
  HttpsError error = HttpsError::None;
  // What went wrong, fit for a log line: never a header, key, token or query string.
  std::string errorText;
  long status = 0;
  std::string body;

  bool Ok() const { return error == HttpsError::None && status >= 200 && status < 300; }
  // The transport error, or "HTTP <status>" for an answer outside 2xx.
  std::string Describe() const;
};

// Blocking HTTPS over libcurl. Every request: https only (anything else is refused before a
// connection is made), certificates and host names verified, connect and total time-outs, a
// size cap, no redirect followed (a signed request cannot follow one, and its session token
// must not travel to another host). Each request has its own connection, closed before Send
// returns, so nothing stays open between the rare requests of a game session. The log gets
// the method, host and path only.
class HttpsClient {
 public:
  static HttpsResponse Send(const HttpsRequest& request);
  // The host and path of an https URL for a log line ("host/path"); empty when it is not one.
  static std::string LogTarget(const std::string& url);
};

}  // namespace engine::net
