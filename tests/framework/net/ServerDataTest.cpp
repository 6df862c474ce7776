/*
 * Tests version comparison, reachability events and the start-up fetch of server data through
 * identity, credentials and object requests. One peer process serves the whole suite, and NeedPeer
 * puts it back to a good state for a test. The peer's mode, certificate and object, the
 * configuration and any fake clock have to be set before Boot, because the fetch runs while Boot
 * creates the world. Tests then read the outcome from the network manager, the captured log, the
 * store and the peer's request counts.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "CloudPeer.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/net/EndpointOverride.h"
#include "engine/net/NetworkReachability.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnSettings.h"
#include "support/TestWorld.h"

namespace {

using peers::CloudPeer;
using VARN::NetworkManager;

constexpr const char* CONFIG_PATH = "CustomObjects/Config";
// Logged compares entire lines, so these texts must match the log to the letter. This one marks a
// fetch that brought no object; the deserialization text marks an object that arrived but could
// not be used.
constexpr const char* ACCESS_DENIED =
    "AWS S3 Provider: access denied to file config/server-data.json in bucket fuelhub-server-data";
constexpr const char* DESERIALIZATION = "Network: Error deserialization!";
// A store with progress in it, so that a failed fetch can be shown to leave existing saves as they
// were.
const std::map<std::string, std::string> EARLIER_SAVE = {
    {"player", R"({"softCurrency":"123456","hardCurrency":"40"})"},
    {"income_objects", R"({"objects":[{"id":"oil_well","level":12}]})"},
};

// When dir is /proc/self/fd, the iterator's own open descriptor is counted too. It adds the same
// amount at each call, so counts are good for comparing with each other, not as absolute numbers.
size_t CountEntries(const char* dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// The server-data fetch of the framework's start against the local peer: the game's
// configuration points at the peer's pool and bucket, and the test endpoint at the peer.
class ServerDataTest : public ::testing::Test {
 protected:
  // A missing or failing peer is recorded as text and does not fail the suite; REQUIRE_PEER later
  // turns that text into a skip. Tests that need no peer still run.
  static void SetUpTestSuite() {
    _unavailable = CloudPeer::Unavailable();
    if (!_unavailable.empty()) return;
    _peer = new CloudPeer();
    std::string error;
    if (!_peer->Start(&error)) _unavailable = "the cloud peer did not start: " + error;
  }
  static void TearDownTestSuite() {
    // The peer is null if it was unavailable, and deleting null does nothing.
    delete _peer;
    _peer = nullptr;
  }

  void SetUp() override {
    // Reachability and configuration first: even a skipped test must restore them.
    engine::net::NetworkReachability::SetSource([this] { return _reachability.load(); });
    // The test changes a copy, so the loaded resource keeps its shipped values. If none can be
    // loaded, a default Config takes its place and the fields below are set either way.
    if (auto* shipped = engine::Resources::Load<VARN::Config>(CONFIG_PATH))
      config = std::make_shared<VARN::Config>(*shipped);
    else
      config = std::make_shared<VARN::Config>();
    // This is the installed version that the served versions are measured against: 1.4.10 is
    // newer, 1.3.99 older.
    config->version = "1.4.2";
    config->connectionServerEnabled = true;
    config->identityPoolId = CloudPeer::POOL_ID;
    config->cognitoIdentityRegion = CloudPeer::IDENTITY_REGION;
    config->s3Region = CloudPeer::BUCKET_REGION;
    config->s3BucketName = CloudPeer::BUCKET;
    config->fileName = CloudPeer::KEY;
    // _log is read and written only under _logMutex, so a line logged from another thread cannot
    // collide with a test that is counting.
    _logId = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      std::lock_guard lock(_logMutex);
      _log.push_back({type, line});
    });
  }

  void TearDown() override {
    // The world goes first, while the log callback, endpoint and reachability source it may still
    // use are in place. The callback and the source capture this fixture, so both are removed
    // before it is destroyed.
    _world.reset();
    engine::Log::RemoveCallback(_logId);
    engine::net::EndpointOverride::Clear();
    engine::net::NetworkReachability::SetSource(nullptr);
    // Takes out any fake clock a test installed, which would otherwise steer the fetches of later
    // tests.
    VARN::AWSS3Provider::SetClocks(nullptr, nullptr);
    // The next world reads the shipped configuration again.
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  }

  // Counts and modes would carry over in the shared peer, so they are reset here. The default
  // object has the installed version, which means no update. The result is false if the override
  // does not accept the endpoint.
  bool NeedPeer() {
    if (!_unavailable.empty()) return false;
    _peer->SetMode("ok");
    _peer->SetCertificate("server");
    _peer->SetObject(R"({"version":"1.4.2","eventName":"launch"})");
    _peer->Command({{"cmd", "reset-stats"}});
    return engine::net::EndpointOverride::Set({_peer->BaseUrl(), _peer->CaFile()});
  }

  // Starts the game's framework (and with it the fetch) over a store holding `committed`.
  TestWorld& Boot(std::map<std::string, std::string> committed = EARLIER_SAVE) {
    // The old world is destroyed before the log is cleared, so lines it writes on its way out are
    // not counted for the new one. Without this reset, the assignment below would build the new
    // world while the old one still existed. A reference returned by an earlier Boot is dangling
    // from here on.
    _world.reset();
    {
      std::lock_guard lock(_logMutex);
      _log.clear();
    }
    // The callback hands over the test's configuration in place of the asset. It reads config at
    // that moment, so changes made before Boot take effect.
    _world = std::make_unique<TestWorld>(std::move(committed), TestWorld::START_TICKS, [this] {
      engine::Resources::Provide<VARN::Config>(CONFIG_PATH, config);
    });
    return *_world;
  }

  NetworkManager& Net() { return *VARN::Varn::Core()->Net; }

  // Counts exact matches; the comparison adds 1 or 0 for each entry.
  int Logged(const std::string& line) {
    std::lock_guard lock(_logMutex);
    int n = 0;
    for (const auto& entry : _log) n += entry.second == line;
    return n;
  }
  std::vector<std::string> LogLines() {
    std::lock_guard lock(_logMutex);
    std::vector<std::string> lines;
    for (const auto& entry : _log) lines.push_back(entry.second);
    return lines;
  }

  // Static because the suite set-up runs without a fixture object and the peer is shared by the
  // tests.
  static inline CloudPeer* _peer = nullptr;
  static inline std::string _unavailable;
  std::shared_ptr<VARN::Config> config;
  std::unique_ptr<TestWorld> _world;
  // Starts as a local network, so a test that does not touch it is online. It is atomic because
  // the reachability source may be asked from another thread.
  std::atomic<int32_t> _reachability{engine::net::NetworkReachability::LOCAL_AREA};
  int _logId = 0;
  std::mutex _logMutex;
  std::vector<std::pair<engine::LogType, std::string>> _log;
};

// A macro and not a function, since GTEST_SKIP and ASSERT_TRUE return from the function they stand
// in; in a helper they would leave only the helper and the test would go on without a peer.
#define REQUIRE_PEER()                                          \
  do {                                                          \
    if (!_unavailable.empty()) GTEST_SKIP() << _unavailable;    \
    ASSERT_TRUE(NeedPeer()) << "the test endpoint was refused"; \
  } while (false)

TEST(VersionComparisonTest, ComparesPartsAsNumbersAndRefusesWhatIsNotAVersion) {
  struct Case {
    const char* installed;
    const char* server;
    std::optional<bool> older;
    const char* badText;
  };
  // An empty older means that one of the two texts is not a version, and badText names which.
  // Parts compare as numbers, so 1.10.0 is newer than 1.2.3. The last three rows mark the upper
  // limit of a part: 2147483647 is accepted, while 2147483648 and 4294967296 are refused and do
  // not wrap around.
  const Case cases[] = {
      {"1.2.10", "1.2.9", false, ""},
      {"1.3.0", "1.2.99", false, ""},
      {"1.2.3", "2.0.0", true, ""},
      {"1.2.3", "1.2.3", false, ""},
      {"1.2.3", "1.2.4", true, ""},
      {"1.2.3", "1.10.0", true, ""},
      {"1.2.3.9", "1.2.4", true, ""},  // parts after the third are not compared
      {"1.2.3", "1.2.3.1", false, ""},
      {"1.2", "1.2.3", std::nullopt, "1.2"},
      {"1.2.3", "2", std::nullopt, "2"},
      {"1.2.3", "", std::nullopt, ""},
      {"1.2.3", "1.x.3", std::nullopt, "1.x.3"},
      {"1.2.3", "1.2.3-beta", std::nullopt, "1.2.3-beta"},
      {"1.2.3", "1..3", std::nullopt, "1..3"},
      {"1.2.3", "1.2.", std::nullopt, "1.2."},
      {"1.2.3", " 1.2.3", std::nullopt, " 1.2.3"},
      {"1.2.3", "1.2.4294967296", std::nullopt, "1.2.4294967296"},
      {"1.2.3", "1.2.2147483648", std::nullopt, "1.2.2147483648"},
      {"1.2.3", "1.2.2147483647", true, ""},
  };
  for (const Case& c : cases) {
    // Starts with a text no case expects. One row expects an empty bad text, and with an empty
    // start that row would pass even if nothing had been written.
    std::string bad = "(none)";
    const auto older = NetworkManager::IsOlderVersion(c.installed, c.server, &bad);
    EXPECT_EQ(older, c.older) << c.installed << " vs " << c.server;
    if (!c.older) {
      EXPECT_EQ(bad, c.badText) << c.installed << " vs " << c.server;
    }
  }
}

TEST_F(ServerDataTest, AnUnusableServerVersionMeansNoUpdateWithOneWarningNamingIt) {
  _reachability = 0;  // no fetch: the answer is handed in directly
  Boot();
  Net().ReceivedResponse(std::string(R"({"version":"2.0","eventName":""})"));
  ASSERT_NE(Net().GetServerData(), nullptr);
  // Asked twice on purpose: the check after it wants one warning in total, not one per question.
  EXPECT_FALSE(Net().IsRaiseVersion());
  EXPECT_FALSE(Net().IsRaiseVersion());
  EXPECT_EQ(Logged("Network: version \"2.0\" is not major.minor.patch; no update is assumed"), 1);
  // A usable newer version arriving later still counts.
  Net().ReceivedResponse(std::string(R"({"version":"1.5.0","eventName":""})"));
  EXPECT_TRUE(Net().IsRaiseVersion());
}

TEST_F(ServerDataTest, ReachabilityChangesRaiseOnlineAndOfflineAtTheNextCustomTick) {
  // Begins on the carrier network so that the first change is between two online states. The
  // server is switched off because only reachability matters here.
  _reachability = engine::net::NetworkReachability::CARRIER;
  config->connectionServerEnabled = false;
  TestWorld& world = Boot();
  struct Counts {
    int online = 0;
    int offline = 0;
    void On() { ++online; }
    void Off() { ++offline; }
  } counts;
  Net().OnOnline.Add(&counts, &Counts::On);
  Net().OnOffline.Add(&counts, &Counts::Off);
  const float period = VARN::VarnSettings::Instance().CustomTimeUpdate;
  // A tick is one full custom period of simulated time.
  auto tick = [&] { world.StepSeconds(period); };

  EXPECT_TRUE(Net().IsOnline());
  _reachability = engine::net::NetworkReachability::LOCAL_AREA;
  tick();
  EXPECT_EQ(counts.online + counts.offline, 0) << "carrier to local network is still online";
  _reachability = 0;
  // The clock stands at 1.25 periods after this, past the first tick but short of the second, so
  // the loss must not have been seen yet. The next tick() reaches 2.25 and passes the second one.
  world.StepSeconds(period / 4);
  EXPECT_EQ(counts.offline, 0) << "seen only at the next custom tick";
  tick();
  EXPECT_EQ(counts.offline, 1);
  EXPECT_FALSE(Net().IsOnline());
  tick();
  // Events mark a change of state, so a further tick in the same state must leave the count at 1.
  EXPECT_EQ(counts.offline, 1) << "staying offline raises nothing more";
  _reachability = engine::net::NetworkReachability::LOCAL_AREA;
  tick();
  EXPECT_EQ(counts.online, 1);
  EXPECT_TRUE(Net().IsOnline());
  Net().OnOnline.Remove(&counts, &Counts::On);
  Net().OnOffline.Remove(&counts, &Counts::Off);
}

TEST_F(ServerDataTest, WithTheServerSwitchedOffNothingIsAskedAndVersionsCompareEqual) {
  config->connectionServerEnabled = false;
  // Such a low version would be older than practically anything a server could send, so a false
  // answer below shows that no server version was compared.
  config->version = "0.0.1";
  TestWorld& world = Boot();
  EXPECT_EQ(Logged("Connection with server disabled!"), 1);
  world.Step();
  EXPECT_EQ(Logged("You set develop aws, but it is release build!"), 1);
  EXPECT_FALSE(Net().IsRaiseVersion());
  EXPECT_EQ(Net().GetServerData(), nullptr);
  EXPECT_EQ(Net().GetGameVersion(), "0.0.1");
}

TEST_F(ServerDataTest, WithoutANetworkTheStartDoesNotWaitAndAsksNothing) {
  REQUIRE_PEER();
  _reachability = 0;
  Boot();
  // The usual failure line still appears although no request was made; the peer's zero getId count
  // is what proves that.
  EXPECT_EQ(Logged(ACCESS_DENIED), 1);
  EXPECT_EQ(Net().GetServerData(), nullptr);
  EXPECT_EQ(_peer->Stats()["getId"], 0);
}

TEST_F(ServerDataTest, ANewerServerVersionAsksForTheUpdateAndAnEqualOneDoesNot) {
  REQUIRE_PEER();
  struct Case {
    const char* object;
    bool raise;
  };
  // Compared as text, 1.4.10 would come before 1.4.2, so the third row catches a comparison that
  // is not numeric.
  const Case cases[] = {
      {R"({"version":"1.5.0","eventName":"summer"})", true},
      {R"({"version":"1.4.2","eventName":"summer"})", false},
      {R"({"version":"1.4.10","eventName":"summer"})", true},
      {R"({"version":"1.3.99","eventName":"summer"})", false},
      // Backslashes are stripped before parsing, as the file is published escaped.
      {R"({\"version\":\"2.0.0\",\"eventName\":\"\"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    _peer->SetObject(c.object);
    // Each case gets a fresh world, so data from the previous answer cannot satisfy the checks.
    Boot();
    ASSERT_NE(Net().GetServerData(), nullptr);
    EXPECT_EQ(Net().IsRaiseVersion(), c.raise);
    EXPECT_EQ(Logged(ACCESS_DENIED), 0);
  }
}

TEST_F(ServerDataTest, EveryFailureEndsWithTheWarningNoDataAndTheSaveUntouched) {
  REQUIRE_PEER();
  struct Case {
    const char* name;
    const char* mode;
    const char* certificate;
    const char* object;
    const char* expected;
  };
  // A version far above the installed one: if a failing fetch let this object through after all,
  // IsRaiseVersion would turn true and the case would fail.
  const char* good = R"({"version":"9.0.0","eventName":""})";
  // The rows down to the expired certificate break the transfer at some stage, from the identity
  // request to the TLS handshake, and share one warning. In the last four rows the transfer works
  // and the content is unusable, so the deserialization error is expected instead.
  const Case cases[] = {
      {"GetId answers 500", "getid-500", "server", good, ACCESS_DENIED},
      {"GetId answers garbage", "getid-garbage", "server", good, ACCESS_DENIED},
      {"credentials answer 500", "creds-500", "server", good, ACCESS_DENIED},
      {"credentials answer garbage", "creds-garbage", "server", good, ACCESS_DENIED},
      {"credentials without a token", "creds-missing-field", "server", good, ACCESS_DENIED},
      {"expired credentials", "creds-expired", "server", good, ACCESS_DENIED},
      {"object store answers 403", "object-403", "server", good, ACCESS_DENIED},
      {"object store answers 500", "object-500", "server", good, ACCESS_DENIED},
      {"object past the size cap", "object-big", "server", good, ACCESS_DENIED},
      {"object past the cap, no length", "object-big-chunked", "server", good, ACCESS_DENIED},
      {"redirect to plain http", "redirect-http", "server", good, ACCESS_DENIED},
      {"certificate for another host", "ok", "wrong-host", good, ACCESS_DENIED},
      {"self-signed certificate", "ok", "untrusted", good, ACCESS_DENIED},
      {"expired certificate", "ok", "expired", good, ACCESS_DENIED},
      {"file is not JSON", "ok", "server", "version: 9.0.0", DESERIALIZATION},
      {"file is a JSON list", "ok", "server", "[\"9.0.0\"]", DESERIALIZATION},
      {"file without a version", "ok", "server", R"({"eventName":"x"})", DESERIALIZATION},
      {"version of the wrong type", "ok", "server", R"({"version":9})", DESERIALIZATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _peer->SetMode(c.mode);
    _peer->SetCertificate(c.certificate);
    _peer->SetObject(c.object);
    TestWorld& world = Boot();
    EXPECT_EQ(Logged(c.expected), 1);
    EXPECT_EQ(Net().GetServerData(), nullptr);
    EXPECT_FALSE(Net().IsRaiseVersion());
    // Further steps after the failure show that it neither stops the game nor leads to a later
    // write over the earlier save.
    world.Step(10);
    EXPECT_TRUE(VARN::Varn::IsInitialized()) << "the game goes on";
    for (const auto& [key, value] : EARLIER_SAVE) EXPECT_EQ(world.store.GetString(key), value);
  }
}

TEST_F(ServerDataTest, AnObjectOfOnlyBackslashesIsIgnored) {
  REQUIRE_PEER();
  // Stripping the backslashes leaves an empty text, which is neither data nor a parse error.
  _peer->SetObject("\\\\\\\\\\\\");
  Boot();
  EXPECT_EQ(Net().GetServerData(), nullptr);
  EXPECT_EQ(Logged(DESERIALIZATION) + Logged(ACCESS_DENIED), 0) << "empty text is not an error";
  // Shows that the object really was delivered, so the silence does not come from a fetch that
  // failed early.
  EXPECT_EQ(_peer->Stats()["served"], 1);
}

TEST_F(ServerDataTest, ARefusedConnectionAndASlowPeerEndTheFetchWithinTheLimit) {
  REQUIRE_PEER();
  // A port with no listener.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the system for a free one; getsockname reads which one it
  // chose. The socket is closed before Boot, so a connection to that port is refused at once.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  ASSERT_TRUE(engine::net::EndpointOverride::Set(
      {"https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), _peer->CaFile()}));
  Boot();
  EXPECT_EQ(Logged(ACCESS_DENIED), 1);
  EXPECT_EQ(Net().GetServerData(), nullptr);

  // The slow peer: the fetch's clock says only 300 ms of the limit remain when it begins.
  ASSERT_TRUE(engine::net::EndpointOverride::Set({_peer->BaseUrl(), _peer->CaFile()}));
  // The peer's delay is far longer than the 300 ms the fetch is led to believe it has, so the
  // limit has to end the wait.
  _peer->SetMode("slow", 5000);
  // The first reading is set back by the limit less 300 ms and later readings are real, so the
  // fetch seems to have begun long ago. The flag is shared because the installed lambda outlives
  // this scope until TearDown removes it.
  auto first = std::make_shared<bool>(true);
  VARN::AWSS3Provider::SetClocks(nullptr, [first] {
    const auto now = std::chrono::steady_clock::now();
    if (!*first) return now;
    *first = false;
    return now - std::chrono::milliseconds(VARN::AWSS3Provider::FETCH_TIME_LIMIT_MS - 300);
  });
  Boot();
  EXPECT_EQ(Logged(ACCESS_DENIED), 1);
  EXPECT_EQ(Net().GetServerData(), nullptr);
}

TEST_F(ServerDataTest, TheTimeLimitCoversTheWholeFetch) {
  REQUIRE_PEER();
  // Each look at the clock finds 2.5 s gone: GetId fits, the credentials call does not start.
  auto ticks = std::make_shared<int>(0);
  // Readings are counted from one fixed start: 0 s, 2.5 s, 5 s and so on. Time passes only when
  // the fetch looks at the clock, so the limit is reached without waiting.
  const auto start = std::chrono::steady_clock::now();
  VARN::AWSS3Provider::SetClocks(
      nullptr, [ticks, start] { return start + std::chrono::milliseconds(2500 * (*ticks)++); });
  Boot();
  EXPECT_EQ(Logged("AWS S3 Provider: the time limit ran out before GetCredentialsForIdentity"), 1);
  EXPECT_EQ(Logged(ACCESS_DENIED), 1);
  const auto stats = _peer->Stats();
  // The counts show where the fetch stopped: one identity request went out, and neither of the two
  // later requests followed it.
  EXPECT_EQ(stats["getId"], 1);
  EXPECT_EQ(stats["getCredentials"], 0);
  EXPECT_EQ(stats["getObject"], 0);
}

TEST_F(ServerDataTest, TheDeviceKeepsItsIdentityAcrossSessions) {
  REQUIRE_PEER();
  TestWorld& first = Boot();
  ASSERT_NE(Net().GetServerData(), nullptr);
  const auto& firstCommitted = first.store.CommittedSnapshot();
  ASSERT_TRUE(firstCommitted.count(VARN::AWSS3Provider::IDENTITY_SAVE_KEY))
      << "the identity id is in the committed store";
  // A copy of the text, because the next Boot destroys the first world together with the snapshot
  // this comes from.
  const std::optional<std::string> stored =
      firstCommitted.at(VARN::AWSS3Provider::IDENTITY_SAVE_KEY);
  std::map<std::string, std::string> committed = EARLIER_SAVE;
  committed[VARN::AWSS3Provider::IDENTITY_SAVE_KEY] = *stored;

  TestWorld& second = Boot(committed);
  ASSERT_NE(Net().GetServerData(), nullptr);
  EXPECT_EQ(second.store.GetString(VARN::AWSS3Provider::IDENTITY_SAVE_KEY), stored);
  // The peer's counts run on across the Boots of one test, so 1 means that only the first session
  // asked.
  EXPECT_EQ(_peer->Stats()["getId"], 1) << "the second session asked for no new identity";

  // The pool forgot the identity: a new one is asked once and kept, and the fetch succeeds.
  _peer->Command({{"cmd", "forget-identities"}});
  TestWorld& third = Boot(committed);
  ASSERT_NE(Net().GetServerData(), nullptr);
  const auto replaced = third.store.GetString(VARN::AWSS3Provider::IDENTITY_SAVE_KEY);
  ASSERT_TRUE(replaced.has_value());
  EXPECT_NE(*replaced, *stored);
  // One request from the first session and one for the replacement; a fetch that kept asking would
  // show more.
  EXPECT_EQ(_peer->Stats()["getId"], 2);
}

TEST_F(ServerDataTest, AStoredIdentityThatIsNotOneIsKeptAsideAndReplaced) {
  REQUIRE_PEER();
  // Three ways for a stored identity to be unusable: an id with a line break inside, which would
  // split a header line if it were sent, an empty id, and text that does not parse.
  for (const char* stored : {R"({"identityId":"eu-central-1:x\r\nX-Evil: 1"})",
                             R"({"identityId":""})", "not json at all"}) {
    SCOPED_TRACE(stored);
    std::map<std::string, std::string> committed = EARLIER_SAVE;
    committed[VARN::AWSS3Provider::IDENTITY_SAVE_KEY] = stored;
    TestWorld& world = Boot(committed);
    ASSERT_NE(Net().GetServerData(), nullptr) << "a new identity was asked and used";
    bool keptAside = false;
    // rfind with position 0 tests only for a prefix, so whatever follows it in the key does not
    // matter. The value must be the old text unchanged.
    for (const auto& [key, value] : world.store.CommittedSnapshot())
      keptAside |= key.rfind("aws_identity.corrupt", 0) == 0 && value == stored;
    EXPECT_TRUE(keptAside) << "the odd text is kept beside its key";
    EXPECT_NE(world.store.CommittedSnapshot().at(VARN::AWSS3Provider::IDENTITY_SAVE_KEY), stored);
  }
}

TEST_F(ServerDataTest, CredentialsAreReusedUntilFiveMinutesBeforeTheyExpire) {
  REQUIRE_PEER();
  // Seconds added to the real wall clock. Moving this value ages the credentials without waiting,
  // and the null second clock leaves the time limit alone.
  auto offset = std::make_shared<std::atomic<int64_t>>(0);
  VARN::AWSS3Provider::SetClocks(
      [offset] { return static_cast<int64_t>(time(nullptr)) + offset->load(); }, nullptr);
  Boot();
  ASSERT_NE(Net().GetServerData(), nullptr);
  VARN::AWSS3Provider& provider = *Net().Provider();
  int completions = 0;
  auto count = [&](const std::optional<std::string>&) { ++completions; };

  *offset = 54 * 60;  // 6 minutes left of the hour
  // Uses the same provider as the fetch during Boot, because the credentials are held there and a
  // new world would begin without them.
  provider.SendRequest(count);
  *offset = 56 * 60;  // 4 minutes left: fetched again
  provider.SendRequest(count);
  EXPECT_EQ(completions, 2);
  const auto stats = _peer->Stats();
  EXPECT_EQ(stats["getCredentials"], 2);
  const auto& keys = stats["accessKeys"];
  // One key for each of the three object requests: the one in Boot and the two here. The first two
  // share credentials, and the third, with 4 minutes left and so inside the five-minute margin,
  // uses new ones.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], keys[1]);
  EXPECT_NE(keys[1], keys[2]);
}

TEST_F(ServerDataTest, CredentialsTheStoreRefusedAreNotTriedAgain) {
  REQUIRE_PEER();
  _peer->SetMode("creds-expired");
  Boot();
  EXPECT_EQ(Logged(ACCESS_DENIED), 1);
  _peer->SetMode("ok");
  int completions = 0;
  // Goes through the same provider again, so credentials still held from the refused attempt would
  // show up as a getCredentials count of 1.
  Net().Provider()->SendRequest([&](const std::optional<std::string>&) { ++completions; });
  EXPECT_EQ(completions, 1) << "a second fetch gets fresh credentials";
  EXPECT_EQ(_peer->Stats()["getCredentials"], 2);
}

TEST_F(ServerDataTest, NoSecretIsLoggedOrStored) {
  REQUIRE_PEER();
  TestWorld& world = Boot();
  ASSERT_NE(Net().GetServerData(), nullptr);
  // The peer's own record of what it issued supplies the exact strings to search for. The size
  // check makes sure there is one set, so no other credentials go unsearched.
  const auto issued = _peer->Stats()["issued"];
  ASSERT_EQ(issued.size(), 1u);
  const std::string secret = issued[0]["SecretKey"];
  const std::string token = issued[0]["SessionToken"];
  const std::string accessKey = issued[0]["AccessKeyId"];
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find(accessKey), std::string::npos) << line;
  }
  // The committed snapshot is searched in full, not only the identity entry, so a leak under an
  // unexpected key is found as well.
  for (const auto& [key, value] : world.store.CommittedSnapshot()) {
    EXPECT_EQ(value.find(secret), std::string::npos) << key;
    EXPECT_EQ(value.find(token), std::string::npos) << key;
    EXPECT_EQ(value.find(accessKey), std::string::npos) << key;
  }
}

TEST_F(ServerDataTest, NoThreadSocketOrFileStaysOpenAfterAFetch) {
  REQUIRE_PEER();
  Boot();  // first use builds the shared trust store and curl's global state
  // The baseline is taken with no world alive, after the one-time set-up has happened; otherwise
  // that set-up would look like a leak in the first case.
  _world.reset();
  const size_t files = CountEntries("/proc/self/fd");
  const size_t threads = CountEntries("/proc/self/task");
  struct Case {
    const char* mode;
    const char* certificate;
  };
  // Covers a complete fetch and three that break off at different points: in the TLS handshake, in
  // the middle of an oversized body, and on a refused object. Early exits are where a handle is
  // easily left open.
  for (const Case& c : {Case{"ok", "server"}, Case{"ok", "untrusted"}, Case{"object-big", "server"},
                        Case{"object-403", "server"}}) {
    SCOPED_TRACE(c.mode + std::string(" ") + c.certificate);
    _peer->SetMode(c.mode);
    _peer->SetCertificate(c.certificate);
    Boot();
    // The world is closed before counting, so what it holds while running is not taken for a
    // leftover.
    _world.reset();
    EXPECT_EQ(CountEntries("/proc/self/fd"), files);
    EXPECT_EQ(CountEntries("/proc/self/task"), threads);
  }
}

}  // namespace
