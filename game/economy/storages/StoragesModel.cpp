/*
 * Holds the barrel count of each storage and keeps new counts between zero and the capacity, where
 * one is known. A capacity comes from the database or, for ids that BedLine traces to a transport,
 * from that transport while it is hired. The repair after loading leaves one record per id.
 */
#include "game/economy/storages/StoragesModel.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/transport/TransportController.h"

namespace FENK {

// Gives the transport id behind a storage id, or an empty string. If "coal" is the only transport,
// "coal" and "coal#2" both give "coal", while "coal#", "#2" and "coal#2a" give an empty string.
std::string StoragesModel::BedLine(const std::string& id) {
  const InfrastructureDb& db = Databases::Infrastructure();
  if (db.GetTransport(id) != nullptr) return id;
  const size_t hash = id.rfind('#');
  if (hash == std::string::npos || hash == 0 || hash + 1 == id.size()) return {};
  for (size_t i = hash + 1; i < id.size(); ++i)
    if (id[i] < '0' || id[i] > '9') return {};
  std::string line = id.substr(0, hash);
  return db.GetTransport(line) != nullptr ? line : std::string();
}

std::optional<int32_t> StoragesModel::KnownCapacity(const std::string& id) {
  if (const Storage* storage = Databases::Infrastructure().GetStorage(id)) return storage->Capacity;
  const std::string line = BedLine(id);
  // Game::Transport can be null, in which case the capacity counts as unknown.
  if (!line.empty() && Game::Transport != nullptr && Game::Transport->Model().IsHire(line))
    return Game::Transport->Model().GetCapacity(line).first;
  return std::nullopt;
}

void StoragesModel::RepairLoadedState(StoragesState& state, std::vector<std::string>& repairs) {
  // Storage ids are the scene's save ids, which the database does not list, so an id is never
  // unknown here; only a second record of one storage is dropped (the first is what it shows).
  std::vector<Storages::Storage> kept;
  for (auto& storage : state.Storages) {
    if (std::any_of(kept.begin(), kept.end(),
                    [&](const Storages::Storage& k) { return k.Id == storage.Id; })) {
      repairs.push_back("dropped a second record of \"" + storage.Id + "\"");
      continue;
    }
    kept.push_back(std::move(storage));
  }
  state.Storages = std::move(kept);
}

int32_t StoragesModel::GetCargoCount(const std::string& id) const {
  const Storages::Storage* storage = _index.Find(State.Storages, id);
  return storage != nullptr ? storage->CargoCount : 0;
}

void StoragesModel::SetCargoCount(const std::string& id, int32_t count) {
  // A negative count leaves the stored one untouched instead of being raised to zero.
  if (count < 0) {
    engine::Log::Warning("Storage " + id + ": refused a barrel count of " + std::to_string(count) +
                         "; it keeps " + std::to_string(GetCargoCount(id)));
    return;
  }
  // With no known capacity the count is stored as given; with a capacity of 8, a count of 12
  // becomes 8.
  if (std::optional<int32_t> capacity = KnownCapacity(id); capacity && count > *capacity) {
    engine::Log::Warning("Storage " + id + ": a barrel count of " + std::to_string(count) +
                         " is above its capacity " + std::to_string(*capacity) + "; kept as " +
                         std::to_string(*capacity));
    count = *capacity;
  }
  if (Storages::Storage* storage = _index.Find(State.Storages, id)) {
    storage->CargoCount = count;
    return;
  }
  State.Storages.push_back(Storages::Storage{id, count});
}

}  // namespace FENK
