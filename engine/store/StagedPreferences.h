#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The committed values of a preferences store with the changes staged over them: the shared
// bookkeeping of every PreferencesStore implementation, so they all read staged changes the
// same way and an implementation only has to persist Changes().
class StagedPreferences {
 public:
  using Values = std::map<std::string, std::string>;
  // A staged change per key: the new text, or nothing for a deletion.
  using ChangeList = std::map<std::string, std::optional<std::string>>;

  StagedPreferences() = default;
  explicit StagedPreferences(Values committed);

  bool HasKey(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::vector<std::string> Keys() const;

  bool HasPendingChanges() const { return _clearsAll || !_changes.empty(); }
  // True when a DeleteAll is staged: persisting must empty the store before applying Changes().
  bool ClearsAll() const { return _clearsAll; }
  const ChangeList& Changes() const { return _changes; }
  // Call once the staged changes are durable: folds them into the committed values.
  void MarkCommitted();
  const Values& Committed() const { return _committed; }

 private:
  // Finds the value a key has as seen through the staged changes; nullptr when it has none.
  const std::string* Find(const std::string& key) const;

  Values _committed;
  ChangeList _changes;
  bool _clearsAll = false;
};

}  // namespace engine
