#include "engine/store/StagedPreferences.h"

#include <algorithm>
#include <utility>

namespace engine {

StagedPreferences::StagedPreferences(Values committed) : _committed(std::move(committed)) {}

const std::string* StagedPreferences::Find(const std::string& key) const {
  if (auto change = _changes.find(key); change != _changes.end()) {
    return change->second ? &*change->second : nullptr;
  }
  if (_clearsAll) return nullptr;
  auto committed = _committed.find(key);
  return committed != _committed.end() ? &committed->second : nullptr;
}

bool StagedPreferences::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::optional<std::string> StagedPreferences::GetString(const std::string& key) const {
  const std::string* value = Find(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

void StagedPreferences::SetString(const std::string& key, const std::string& value) {
  // A save event rewrites every record, most of them unchanged; dropping those changes keeps
  // a commit that changes nothing from costing a disk sync.
  if (!_clearsAll) {
    auto committed = _committed.find(key);
    if (committed != _committed.end() && committed->second == value) {
      _changes.erase(key);
      return;
    }
  }
  _changes[key] = value;
}

void StagedPreferences::DeleteKey(const std::string& key) {
  // Only a key that is on disk, and stays there after a staged DeleteAll, needs a deletion.
  if (_clearsAll || !_committed.contains(key)) {
    _changes.erase(key);
  } else {
    _changes[key] = std::nullopt;
  }
}

void StagedPreferences::DeleteAll() {
  _changes.clear();
  _clearsAll = true;
}

std::vector<std::string> StagedPreferences::Keys() const {
  std::vector<std::string> keys;
  if (!_clearsAll) {
    for (const auto& [key, value] : _committed) {
      if (!_changes.contains(key)) keys.push_back(key);
    }
  }
  for (const auto& [key, change] : _changes) {
    if (change) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

void StagedPreferences::MarkCommitted() {
  if (_clearsAll) _committed.clear();
  for (auto& [key, change] : _changes) {
    if (change) {
      _committed[key] = std::move(*change);
    } else {
      _committed.erase(key);
    }
  }
  _changes.clear();
  _clearsAll = false;
}

}  // namespace engine
