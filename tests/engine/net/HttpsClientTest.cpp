/*
 * Runs the HTTPS client, and the identity and object store clients, against a local peer whose
 * behaviour and certificate each test chooses. The peer is started once for the suite; if it
 * cannot be used, the reason is kept and the fixture's tests are skipped. Before each test the
 * peer is set back to normal answers and a valid certificate, the endpoint override is pointed at
 * it and log lines are collected. The tests then send requests and check the kind or text of the
 * error, and that the log holds no credentials.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "CloudPeer.h"
#include "engine/log/Log.h"
#include "engine/net/EndpointOverride.h"
#include "engine/net/HttpsClient.h"
#include "engine/net/IdentityPoolClient.h"
#include "engine/net/ObjectStoreClient.h"

namespace {

using engine::net::HttpsClient;
using engine::net::HttpsError;
using engine::net::HttpsRequest;
using peers::CloudPeer;

// Unix time in whole seconds, passed to GetObject along with the credentials.
int64_t Now() { return static_cast<int64_t>(time(nullptr)); }

// The real client against the Node peer on 127.0.0.1, one peer for the whole suite.
class HttpsClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    _unavailable = CloudPeer::Unavailable();
    if (!_unavailable.empty()) return;
    _peer = new CloudPeer();
    std::string error;
    // A peer that fails to start is kept, and TearDownTestSuite deletes it. If none was created
    // the pointer is still null, which delete accepts.
    if (!_peer->Start(&error)) _unavailable = "the cloud peer did not start: " + error;
  }
  static void TearDownTestSuite() {
    delete _peer;
    _peer = nullptr;
  }
  void SetUp() override {
    // The skip leaves SetUp here, yet gtest still calls TearDown, which is why that checks _logId
    // before removing a callback.
    if (!_unavailable.empty()) GTEST_SKIP() << _unavailable;
    // Catches a peer that started but has died since, so its loss fails the test instead of
    // skipping it.
    ASSERT_TRUE(_peer->Running()) << "the cloud peer did not start";
    _peer->SetMode("ok");
    _peer->SetCertificate("server");
    ASSERT_TRUE(engine::net::EndpointOverride::Set({_peer->BaseUrl(), _peer->CaFile()}));
    engine::Log::SetEchoToStderr(false);
    _logId = engine::Log::AddCallback([this](engine::LogType, const std::string& line) {
      std::lock_guard lock(_logMutex);
      _log.push_back(line);
    });
  }
  void TearDown() override {
    engine::net::EndpointOverride::Clear();
    if (_logId) engine::Log::RemoveCallback(_logId);
    engine::Log::SetEchoToStderr(true);
  }

  // Identity and credentials from the peer, as the game gets them.
  engine::net::AwsCredentials Credentials() {
    engine::net::IdentityPoolClient identity(CloudPeer::IDENTITY_REGION);
    auto id = identity.GetId(CloudPeer::POOL_ID, 4000);
    EXPECT_TRUE(id.ok) << id.error;
    auto credentials = identity.GetCredentialsForIdentity(id.identityId, 4000);
    EXPECT_TRUE(credentials.ok) << credentials.error;
    return credentials.credentials;
  }
  engine::net::ObjectResult Fetch(const engine::net::AwsCredentials& credentials,
                                  long timeoutMs = 4000) {
    return engine::net::ObjectStoreClient(CloudPeer::BUCKET_REGION)
        .GetObject(CloudPeer::BUCKET, CloudPeer::KEY, credentials, Now(), timeoutMs);
  }
  HttpsRequest Get(const std::string& url) {
    HttpsRequest request;
    request.url = url;
    // The peer's certificate is signed by a test authority; without this file the client has no
    // reason to trust it.
    request.extraCaFile = _peer->CaFile();
    return request;
  }
  // Returns a copy made under the lock, so a test can walk the lines while the callback may still
  // be adding some.
  std::vector<std::string> LogLines() {
    std::lock_guard lock(_logMutex);
    return _log;
  }

  static inline CloudPeer* _peer = nullptr;
  // Empty while the peer can be used, otherwise the text shown with each skipped test.
  static inline std::string _unavailable;
  int _logId = 0;
  std::mutex _logMutex;
  std::vector<std::string> _log;
};

TEST_F(HttpsClientTest, ServesTheObjectOnlyToASignedGetAndLogsNoSecret) {
  _peer->SetObject("{\"version\":\"2.0.0\",\"eventName\":\"spring\"}");
  auto credentials = Credentials();
  auto result = Fetch(credentials);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.body, "{\"version\":\"2.0.0\",\"eventName\":\"spring\"}");

  // A signature made with another secret is refused by the peer's independent verifier.
  auto forged = credentials;
  // Swaps the first character for one that is sure to differ: 'A' becomes 'B', anything else
  // becomes 'A'. The key id and session token stay valid, so only the signature is wrong.
  forged.secretKey[0] = forged.secretKey[0] == 'A' ? 'B' : 'A';
  auto refused = Fetch(forged);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("SignatureDoesNotMatch"), std::string::npos) << refused.error;

  bool loggedTarget = false;
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find(credentials.secretKey), std::string::npos) << line;
    EXPECT_EQ(line.find(credentials.sessionToken), std::string::npos) << line;
    EXPECT_EQ(line.find(credentials.accessKeyId), std::string::npos) << line;
    EXPECT_EQ(line.find("Signature="), std::string::npos) << line;
    // The whole line has to match, so a port, query string or header added to it would fail the
    // test.
    if (line == "HTTPS GET 127.0.0.1/fuelhub-server-data/config/server-data.json")
      loggedTarget = true;
  }
  EXPECT_TRUE(loggedTarget) << "method, host and path of the request are logged";
}

TEST_F(HttpsClientTest, RefusesEveryUrlThatIsNotHttpsBeforeConnecting) {
  for (const std::string& url :
       {"http://127.0.0.1:" + std::to_string(_peer->Port()) + "/", std::string("ftp://127.0.0.1/x"),
        std::string("file:///etc/passwd"), std::string("127.0.0.1/no-scheme")}) {
    auto response = HttpsClient::Send(Get(url));
    EXPECT_EQ(response.error, HttpsError::RefusedUrl) << url;
    // Status 0 means that no HTTP answer was received.
    EXPECT_EQ(response.status, 0) << url;
  }
}

TEST_F(HttpsClientTest, RefusesCertificatesThatDoNotProveThePeer) {
  const std::string url = _peer->BaseUrl() + "/fuelhub-server-data/x";
  struct Case {
    std::string certificate;
    bool trustTestAuthority;
  };
  // The first three trust the test authority, so the certificate itself must cause the refusal.
  // The last has the good certificate but leaves out the authority.
  const Case cases[] = {
      {"wrong-host", true}, {"untrusted", true}, {"expired", true}, {"server", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.certificate);
    _peer->SetCertificate(c.certificate);
    HttpsRequest request = Get(url);
    if (!c.trustTestAuthority) request.extraCaFile.clear();
    auto response = HttpsClient::Send(request);
    EXPECT_EQ(response.error, HttpsError::Tls) << response.errorText;
    EXPECT_TRUE(response.body.empty());
  }
  _peer->SetCertificate("server");
  // The request is unsigned, so 403 is the peer's own answer, sent after the handshake succeeded.
  // It shows that the refusals above were not due to a dead peer.
  EXPECT_EQ(HttpsClient::Send(Get(url)).status, 403) << "the valid certificate gets through";
}

TEST_F(HttpsClientTest, AbortsAnswersPastTheCapWithOrWithoutAnnouncedLength) {
  auto credentials = Credentials();
  // A chunked answer announces no length, so there the cap can only be kept by counting bytes as
  // they arrive.
  for (const char* mode : {"object-big", "object-big-chunked"}) {
    _peer->SetMode(mode);
    auto result = Fetch(credentials);
    EXPECT_FALSE(result.ok) << mode;
    EXPECT_TRUE(result.body.empty()) << mode;
    EXPECT_NE(result.error.find("larger than 65536 bytes"), std::string::npos) << result.error;
  }
}

TEST_F(HttpsClientTest, GivesUpOnASlowPeerAtTheTimeOut) {
  _peer->SetMode("slow", 3000);
  HttpsRequest request = Get(_peer->BaseUrl() + "/fuelhub-server-data/x");
  // Far shorter than the peer's delay, so the answer cannot win the race.
  request.totalTimeoutMs = 300;
  auto response = HttpsClient::Send(request);
  EXPECT_EQ(response.error, HttpsError::Timeout) << response.errorText;
}

TEST_F(HttpsClientTest, DoesNotFollowARedirectToPlainHttp) {
  // Fetched before the mode changes, so the identity calls still get normal answers and only the
  // object request meets the redirect.
  auto credentials = Credentials();
  _peer->SetMode("redirect-http");
  auto result = Fetch(credentials);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("redirect (HTTP 302) not followed"), std::string::npos)
      << result.error;
}

TEST_F(HttpsClientTest, ReportsARefusedConnection) {
  // A port that was free a moment ago and has no listener now.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is left at 0, so the system picks a free one and getsockname reads it back. The
  // socket never listens and is closed before the request, so connecting is refused.
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  auto response =
      HttpsClient::Send(Get("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"));
  EXPECT_EQ(response.error, HttpsError::Connect) << response.errorText;
}

// The bad addresses are another host, plain HTTP, a host name that merely begins with the loopback
// address, and a path after the port.
TEST(EndpointOverrideTest, AcceptsOnlyTheLoopbackAddress) {
  engine::Log::SetEchoToStderr(false);
  for (const char* url : {"https://example.com:443", "http://127.0.0.1:8443",
                          "https://127.0.0.1.example.com:1", "https://127.0.0.1:80/path"})
    EXPECT_FALSE(engine::net::EndpointOverride::Set({url, ""})) << url;
  // A refused Set must leave no override behind. This relies on the fixture's TearDown having
  // cleared the one used by earlier tests.
  EXPECT_FALSE(engine::net::EndpointOverride::Get().has_value());
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
