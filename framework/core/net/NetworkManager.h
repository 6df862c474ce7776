#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "framework/core/net/AWSS3Provider.h"
#include "framework/core/net/ServerData.h"

namespace VARN {

// Network state and server data: tracks reachability on every custom tick, announces going
// online and offline, and fetches the server-data file once at start-up.
class NetworkManager {
 public:
  explicit NetworkManager(engine::Node* root);
  ~NetworkManager();
  NetworkManager(const NetworkManager&) = delete;
  NetworkManager& operator=(const NetworkManager&) = delete;

  engine::Event<> OnOnline;
  engine::Event<> OnOffline;
  engine::Event<ServerData> OnRefreshServerData;
  engine::Event<> OnRaiseVersion;

  bool IsOnline() const { return _networkReachability != 0; }

  // Fetches the server data; blocks until it is read or has failed (at most the provider's
  // time limit; at once when there is no network).
  void SendRequest();
  std::string GetGameVersion();
  // Null until a server-data file was received and parsed.
  const ServerData* GetServerData();
  bool IsRaiseVersion();

  void OnUpdateEachTime(float period);
  void ReceivedResponse(const std::optional<std::string>& response);

  AWSS3Provider* Provider() const { return _provider.Get(); }

  // Whether `installed` is older than `current` (major, minor, patch as 32-bit integers).
  // Nothing when either text is not such a version; `badText` then names it.
  static std::optional<bool> IsOlderVersion(const std::string& installed,
                                            const std::string& current, std::string* badText);

 private:
  int32_t _networkReachability = 0;
  engine::Ref<AWSS3Provider> _provider;
  std::optional<ServerData> _serverData;
  // Each unusable version text is reported once, not on every query.
  std::set<std::string> _reportedVersionTexts;
};

}  // namespace VARN
