/*
 * Watches the network state and turns the server-data file into events and version answers. The
 * custom tick compares reachability with the last known value and raises OnOnline or OnOffline
 * when it crosses zero. SendRequest goes through the provider to ReceivedResponse, which parses
 * the text, stores it and announces it. The version queries read that stored data and fall back to
 * the installed version while there is none.
 */
#include "framework/core/net/NetworkManager.h"

#include <array>
#include <charconv>

#include "engine/log/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/serialize/Json.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace VARN {

namespace {

const Config& Settings() {
  if (VarnCore* core = Varn::Core()) return core->Config();
  return GlobalSettings::Load().Config();
}

// The first three dot-separated parts as 32-bit integers; nothing when there are fewer or
// one is not an integer that fits.
std::optional<std::array<int32_t, 3>> ParseVersion(const std::string& text) {
  std::array<int32_t, 3> parts{};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    if (start > text.size()) return std::nullopt;
    size_t end = text.find('.', start);
    if (end == std::string::npos) end = text.size();
    if (i < 2 && end == text.size()) return std::nullopt;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, parts[i]);
    // ptr must reach the end of the part, or "3b" would pass as 3. from_chars itself refuses
    // leading spaces, a plus sign and values above 2147483647.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    start = end + 1;
  }
  return parts;
}

}  // namespace

NetworkManager::NetworkManager(engine::Node* root) {
  _networkReachability = engine::net::NetworkReachability::Current();
  if (root != nullptr) _provider = root->AddComponent<AWSS3Provider>();
  // The destructor removes this same handler, so the two registrations must stay matched.
  Varn::OnUpdateCustomTime.Add(this, &NetworkManager::OnUpdateEachTime);
}

NetworkManager::~NetworkManager() {
  Varn::OnUpdateCustomTime.Remove(this, &NetworkManager::OnUpdateEachTime);
}

void NetworkManager::OnUpdateEachTime(float) {
  const int32_t current = engine::net::NetworkReachability::Current();
  if (current == _networkReachability) return;
  const int32_t old = _networkReachability;
  // Stored before the events, so that a listener asking IsOnline gets the new state.
  _networkReachability = current;
  // Carrier to local network or back: still online.
  if (old != 0 && current != 0) return;
  if (old != 0)
    OnOffline.Invoke();
  else
    OnOnline.Invoke();
}

void NetworkManager::SendRequest() {
  if (!Settings().ConnectionServerEnabled()) {
    engine::Log::Warning("Connection with server disabled!");
    return;
  }
  AWSS3Provider* provider = _provider.Get();
  if (provider == nullptr) return;
  // Nobody should stare at a frozen start screen for a time-out that cannot succeed.
  if (_networkReachability == 0) {
    provider->ReportUnreachable();
    return;
  }
  // The callback may capture this because the provider runs it before its SendRequest returns.
  provider->SendRequest([this](const std::optional<std::string>& text) { ReceivedResponse(text); });
}

void NetworkManager::ReceivedResponse(const std::optional<std::string>& response) {
  engine::Log::Info(response ? *response : std::string());
  if (!response || response->empty()) return;
  try {
    engine::Json json = engine::Json::parse(*response, nullptr, false);
    ServerData data;
    std::string error;
    // The parser is told not to throw and returns a discarded value for bad text. Only the
    // presence of "version" is checked here; its format is checked later, in IsOlderVersion.
    if (json.is_discarded() || !json.is_object() || !json.contains("version") ||
        !engine::FromJsonText(*response, data, engine::ReadMode::Lenient, &error)) {
      Varn::Log("Network: Error deserialization!");
      return;
    }
    // Stored before the events, since IsRaiseVersion reads it through GetGameVersion.
    _serverData = data;
    OnRefreshServerData.Invoke(data);
    if (IsRaiseVersion()) OnRaiseVersion.Invoke();
  } catch (const std::exception&) {
    Varn::Log("Network: Error deserialization!");
  }
}

std::string NetworkManager::GetGameVersion() {
  const Config& config = Settings();
  if (!config.ConnectionServerEnabled()) {
    engine::Log::Warning("Connection with server disabled!");
    return config.Version();
  }
  // Without server data the installed version stands in, so IsRaiseVersion compares it with itself
  // and finds no update.
  if (!_serverData) {
    Varn::Log("Server Data is null");
    return config.Version();
  }
  return _serverData->version;
}

const ServerData* NetworkManager::GetServerData() {
  if (!Settings().ConnectionServerEnabled())
    engine::Log::Warning("Connection with server disabled!");
  return _serverData ? &*_serverData : nullptr;
}

bool NetworkManager::IsRaiseVersion() {
  const std::string installed = Settings().Version();
  const std::string current = GetGameVersion();
  std::string badText;
  std::optional<bool> older = IsOlderVersion(installed, current, &badText);
  if (older) return *older;
  if (_reportedVersionTexts.insert(badText).second)
    engine::Log::Warning("Network: version \"" + badText +
                         "\" is not major.minor.patch; no update is assumed");
  return false;
}

std::optional<bool> NetworkManager::IsOlderVersion(const std::string& installed,
                                                   const std::string& current,
                                                   std::string* badText) {
  const auto a = ParseVersion(installed);
  if (!a) {
    if (badText) *badText = installed;
    return std::nullopt;
  }
  const auto b = ParseVersion(current);
  if (!b) {
    if (badText) *badText = current;
    return std::nullopt;
  }
  // The first differing part decides: 1.9.0 is older than 1.10.0 because 9 < 10, where comparing
  // the texts would say the opposite. Equal versions are not older.
  for (int i = 0; i < 3; ++i)
    if ((*a)[i] != (*b)[i]) return (*a)[i] < (*b)[i];
  return false;
}

}  // namespace VARN
