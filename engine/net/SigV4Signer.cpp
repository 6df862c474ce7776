/*
 * Signs a request by adding headers to it. Sign fixes the date and extra headers, then
 * Authorization reduces the request to canonical text, hashes that into a string to sign, and
 * signs it with a key derived from the secret. Canonical text and signed header list come from the
 * same sorted map, so they agree. The signer keeps only region and service, and the request must
 * be complete before signing.
 */
#include "engine/net/SigV4Signer.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>

#include "engine/net/Sha256.h"

namespace engine::net {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Header values are signed trimmed, with runs of spaces inside folded to one.
std::string FoldSpaces(std::string_view value) {
  std::string out;
  bool pendingSpace = false;
  for (char c : value) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // A space is only remembered here and written before the next visible character. Leading
      // blanks are dropped because `out` is still empty, trailing ones because nothing follows: "
      // a   b " becomes "a b".
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out.push_back(' ');
    pendingSpace = false;
    out.push_back(c);
  }
  return out;
}

// Lower-case name -> values in the order given; std::map sorts the names.
std::map<std::string, std::vector<std::string>> CanonicalHeaderMap(const SigV4Request& request) {
  std::map<std::string, std::vector<std::string>> headers;
  for (const auto& [name, value] : request.headers)
    headers[Lower(name)].push_back(FoldSpaces(value));
  return headers;
}

}  // namespace

std::string SigV4Signer::UriEncode(std::string_view text, bool keepSlash) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // With keepSlash "/a b" becomes "/a%20b", without it "%2Fa%20b". A space is never written as
    // '+', which would change the signature.
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' ||
        (keepSlash && c == '/')) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(DIGITS[c >> 4]);
      out.push_back(DIGITS[c & 15]);
    }
  }
  return out;
}

std::string SigV4Signer::AmzDate(int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm tm{};
  // The result is UTC whatever the machine's time zone: 1440938160 gives "20150830T123600Z".
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

std::string SigV4Signer::CanonicalRequest(const SigV4Request& request) {
  std::vector<std::pair<std::string, std::string>> query;
  query.reserve(request.query.size());
  for (const auto& [key, value] : request.query)
    query.emplace_back(UriEncode(key, false), UriEncode(value, false));
  // Sorting follows the encoded text, as the signature requires, so encoding comes first. Equal
  // keys are ordered by value: b=2, a=1, a=0 becomes a=0&a=1&b=2.
  std::sort(query.begin(), query.end());

  std::string out = request.method + "\n" + request.path + "\n";
  for (size_t i = 0; i < query.size(); ++i) {
    if (i > 0) out += "&";
    out += query[i].first + "=" + query[i].second;
  }
  out += "\n";
  for (const auto& [name, values] : CanonicalHeaderMap(request)) {
    out += name + ":";
    for (size_t i = 0; i < values.size(); ++i) {
      // Repeated headers share one line: values 1 and 2 of "x" give "x:1,2".
      if (i > 0) out += ",";
      out += values[i];
    }
    out += "\n";
  }
  // Each header line already ends in a newline, so this one creates the blank line that closes the
  // header block.
  out += "\n" + SignedHeaders(request) + "\n" + request.payloadHashHex;
  return out;
}

std::string SigV4Signer::SignedHeaders(const SigV4Request& request) {
  std::string out;
  for (const auto& entry : CanonicalHeaderMap(request)) {
    if (!out.empty()) out += ";";
    out += entry.first;
  }
  return out;
}

std::string SigV4Signer::Scope(const std::string& amzDate) const {
  // Needs a date in the AmzDate form, whose first eight characters are the day:
  // "20150830/us-east-1/s3/aws4_request".
  return amzDate.substr(0, 8) + "/" + _region + "/" + _service + "/aws4_request";
}

std::string SigV4Signer::StringToSign(const std::string& amzDate,
                                      const std::string& canonicalRequest) const {
  return "AWS4-HMAC-SHA256\n" + amzDate + "\n" + Scope(amzDate) + "\n" +
         Sha256::DigestHex(canonicalRequest);
}

std::string SigV4Signer::Signature(const std::string& secretKey, const std::string& amzDate,
                                   const std::string& stringToSign) const {
  // Each raw digest is the key of the next HMAC, in the fixed order day, region, service,
  // terminator. Hex is applied to the final signature alone; hex in between would give a different
  // key.
  std::string key = Sha256::Hmac("AWS4" + secretKey, amzDate.substr(0, 8));
  key = Sha256::Hmac(key, _region);
  key = Sha256::Hmac(key, _service);
  key = Sha256::Hmac(key, "aws4_request");
  return Sha256::Hex(Sha256::Hmac(key, stringToSign));
}

std::string SigV4Signer::Authorization(const SigV4Request& request,
                                       const AwsCredentials& credentials,
                                       const std::string& amzDate) const {
  const std::string toSign = StringToSign(amzDate, CanonicalRequest(request));
  return "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" + Scope(amzDate) +
         ", SignedHeaders=" + SignedHeaders(request) +
         ", Signature=" + Signature(credentials.secretKey, amzDate, toSign);
}

void SigV4Signer::Sign(SigV4Request& request, const AwsCredentials& credentials, int64_t utcSeconds,
                       bool addContentSha256) const {
  // One date string serves the header, the scope and the key, so they cannot disagree around
  // midnight. The caller must already have set host and payloadHashHex. A request should be signed
  // once: a second call would append the headers again and sign the old Authorization too.
  const std::string amzDate = AmzDate(utcSeconds);
  request.headers.emplace_back("x-amz-date", amzDate);
  if (!credentials.sessionToken.empty())
    request.headers.emplace_back("x-amz-security-token", credentials.sessionToken);
  if (addContentSha256)
    request.headers.emplace_back("x-amz-content-sha256", request.payloadHashHex);
  // Computed after the headers above are in place, so they are covered, and before Authorization
  // is added, since that header cannot sign itself.
  const std::string authorization = Authorization(request, credentials, amzDate);
  request.headers.emplace_back("Authorization", authorization);
}

}  // namespace engine::net
