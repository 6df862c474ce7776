// The blocking server-data fetch of the framework's start: against the local cloud peer over
// TLS (identity from the save store, fresh credentials, the signed object), and with no network.
#include <benchmark/benchmark.h>

#include <memory>

#include "CloudPeer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/EndpointOverride.h"
#include "engine/net/NetworkReachability.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/Config.h"
#include "framework/core/save/SaveDB.h"

namespace {

using peers::CloudPeer;

struct FetchSetup {
  explicit FetchSetup(int32_t reachability) {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    auto config = std::make_shared<VARN::Config>();
    config->version = "1.4.2";
    config->connectionServerEnabled = true;
    config->identityPoolId = CloudPeer::POOL_ID;
    config->cognitoIdentityRegion = CloudPeer::IDENTITY_REGION;
    config->s3Region = CloudPeer::BUCKET_REGION;
    config->s3BucketName = CloudPeer::BUCKET;
    config->fileName = CloudPeer::KEY;
    engine::Resources::Provide<VARN::Config>("CustomObjects/Config", config);
    engine::net::NetworkReachability::SetSource([reachability] { return reachability; });
    VARN::SaveDB::SetStore(&store);
  }
  ~FetchSetup() {
    VARN::SaveDB::SetStore(nullptr);
    engine::net::NetworkReachability::SetSource(nullptr);
    engine::net::EndpointOverride::Clear();
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    engine::Log::SetEchoToStderr(true);
  }
  // A new manager per start, as a new process has: no credentials in memory.
  bool Fetch() {
    engine::Node* root = engine.ActiveScene().CreateNode("VARN");
    bool received = false;
    {
      VARN::NetworkManager net(root);
      net.SendRequest();
      received = net.GetServerData() != nullptr;
    }
    engine::Object::Destroy(root);
    engine.Frame(1.0f / 60);
    return received;
  }
  engine::MemoryPreferencesStore store;
  engine::Engine engine;
};

void BM_ServerDataFetchAgainstLocalPeer(benchmark::State& state) {
  if (std::string why = CloudPeer::Unavailable(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  CloudPeer peer;
  std::string error;
  if (!peer.Start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  peer.SetObject(R"({"version":"1.5.0","eventName":""})");
  FetchSetup setup(engine::net::NetworkReachability::LOCAL_AREA);
  engine::net::EndpointOverride::Set({peer.BaseUrl(), peer.CaFile()});
  // The first start asks for the identity and builds the shared trust store; later starts
  // find the identity in the save store, as a returning player's do.
  if (!setup.Fetch()) {
    state.SkipWithError("the fetch against the peer failed");
    return;
  }
  for (auto _ : state) {
    if (!setup.Fetch()) {
      state.SkipWithError("the fetch against the peer failed");
      return;
    }
  }
}
BENCHMARK(BM_ServerDataFetchAgainstLocalPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServerDataFetchWithoutNetwork(benchmark::State& state) {
  FetchSetup setup(engine::net::NetworkReachability::NOT_REACHABLE);
  for (auto _ : state) benchmark::DoNotOptimize(setup.Fetch());
}
BENCHMARK(BM_ServerDataFetchWithoutNetwork)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the manager asks the system on creation and on every custom tick.
void BM_ReachabilityFromSystem(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::net::NetworkReachability::FromSystem());
}
BENCHMARK(BM_ReachabilityFromSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
