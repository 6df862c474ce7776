#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/net/Sha256.h"
#include "engine/net/SigV4Signer.h"

namespace {

namespace fs = std::filesystem;
using engine::net::AwsCredentials;
using engine::net::SigV4Request;
using engine::net::SigV4Signer;

fs::path VectorsDir() {
  std::string candidates = FUELHUB_SIGV4_VECTORS_DIRS;
  if (const char* env = std::getenv("FUELHUB_SIGV4_VECTORS")) candidates = env;
  std::stringstream list(candidates);
  std::string dir;
  while (std::getline(list, dir, ':'))
    if (fs::is_directory(dir)) return dir;
  return {};
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// request.txt: "GET <path>[?query] HTTP/1.1" then "Name:value" lines.
SigV4Request ParseRequest(const std::string& text) {
  SigV4Request request;
  std::stringstream lines(text);
  std::string line;
  std::getline(lines, line);
  const size_t firstSpace = line.find(' ');
  const size_t lastSpace = line.rfind(' ');
  request.method = line.substr(0, firstSpace);
  std::string target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  std::string query;
  if (auto q = target.find('?'); q != std::string::npos) {
    query = target.substr(q + 1);
    target = target.substr(0, q);
  }
  request.path = SigV4Signer::UriEncode(target, true);
  std::stringstream pairs(query);
  std::string pair;
  while (std::getline(pairs, pair, '&')) {
    const size_t eq = pair.find('=');
    request.query.emplace_back(pair.substr(0, eq),
                               eq == std::string::npos ? "" : pair.substr(eq + 1));
  }
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    request.headers.emplace_back(line.substr(0, colon), line.substr(colon + 1));
  }
  request.payloadHashHex = engine::net::Sha256::EMPTY_HEX;
  return request;
}

int64_t ParseTimestamp(const std::string& iso) {
  std::tm tm{};
  std::istringstream in(iso);
  in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%SZ");
  return static_cast<int64_t>(timegm(&tm));
}

// Every case of the published suite that applies without path normalisation (the object
// store signs paths as sent): canonical request, string to sign and signature.
TEST(SigV4SignerTest, MatchesThePublishedSigningSuite) {
  const fs::path dir = VectorsDir();
  if (dir.empty()) GTEST_SKIP() << "the shared signing vectors (testdata/aws-sigv4) are absent";
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_directory()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const auto context = nlohmann::json::parse(ReadFile(entry.path() / "context.json"));
    SigV4Request request = ParseRequest(ReadFile(entry.path() / "request.txt"));
    const int64_t time = ParseTimestamp(context["timestamp"]);
    AwsCredentials credentials;
    credentials.accessKeyId = context["credentials"]["access_key_id"];
    credentials.secretKey = context["credentials"]["secret_access_key"];
    credentials.sessionToken = context["credentials"].value("token", "");
    const SigV4Signer signer(context["region"], context["service"]);

    const std::string amzDate = SigV4Signer::AmzDate(time);
    SigV4Request dated = request;
    dated.headers.emplace_back("X-Amz-Date", amzDate);
    if (!credentials.sessionToken.empty())
      dated.headers.emplace_back("X-Amz-Security-Token", credentials.sessionToken);
    const std::string canonical = SigV4Signer::CanonicalRequest(dated);
    EXPECT_EQ(canonical, Trimmed(ReadFile(entry.path() / "header-canonical-request.txt")));
    const std::string toSign = signer.StringToSign(amzDate, canonical);
    EXPECT_EQ(toSign, Trimmed(ReadFile(entry.path() / "header-string-to-sign.txt")));
    EXPECT_EQ(signer.Signature(credentials.secretKey, amzDate, toSign),
              Trimmed(ReadFile(entry.path() / "header-signature.txt")));

    // Sign() adds the same headers itself and ends with the expected Authorization line.
    signer.Sign(request, credentials, time, false);
    const std::string signedRequest = ReadFile(entry.path() / "header-signed-request.txt");
    ASSERT_EQ(request.headers.back().first, "Authorization");
    EXPECT_NE(signedRequest.find("Authorization:" + request.headers.back().second + "\n"),
              std::string::npos);
    ++cases;
  }
  EXPECT_GE(cases, 10);
}

// The object store's own published GetObject example: path-encoded key, range header and the
// payload hash header, all signed.
TEST(SigV4SignerTest, SignsTheDocumentedObjectStoreGet) {
  SigV4Request request;
  request.method = "GET";
  request.path = SigV4Signer::UriEncode("/test.txt", true);
  request.payloadHashHex = engine::net::Sha256::EMPTY_HEX;
  request.headers = {{"Host", "examplebucket.s3.amazonaws.com"}, {"Range", "bytes=0-9"}};
  AwsCredentials credentials{"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", "",
                             0};
  SigV4Signer("us-east-1", "s3")
      .Sign(request, credentials, ParseTimestamp("2013-05-24T00:00:00Z"), true);
  EXPECT_EQ(request.headers.back().second,
            "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
            "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
            "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
}

TEST(SigV4SignerTest, EncodesKeysByteByByteAndKeepsSlashesInPaths) {
  struct Case {
    std::string text;
    bool keepSlash;
    std::string encoded;
  };
  const Case cases[] = {
      {"config/server-data.json", true, "config/server-data.json"},
      {"a b/c+d", true, "a%20b/c%2Bd"},
      {"a/b", false, "a%2Fb"},
      {"\xe1\x88\xb4~_.-", true, "%E1%88%B4~_.-"},
      {"50%", true, "50%25"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SigV4Signer::UriEncode(c.text, c.keepSlash), c.encoded) << c.text;
}

}  // namespace
