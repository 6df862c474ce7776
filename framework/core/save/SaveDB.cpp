/*
 * Holds the process-wide state behind the save store: the attached preferences store, the switch
 * for ordinary saves and the queue of notices for the player. Commits, set-aside copies and
 * notices all go through this state, and without an attached store a commit reports failure while
 * set-aside texts are only logged.
 */
#include "framework/core/save/SaveDB.h"

#include <algorithm>
#include <utility>

namespace VARN {
namespace {
engine::PreferencesStore* g_store = nullptr;
bool g_saveEnabled = true;
// Set once a failed commit has been told to the player; cleared by the next good one.
bool g_failureShown = false;
std::vector<SaveDB::Notice> g_notices;
}  // namespace

void SaveDB::SetStore(engine::PreferencesStore* store) {
  g_store = store;
  // A newly attached store starts fresh, so its first failed commit is posted even if the previous
  // store's failure was.
  g_failureShown = false;
}
engine::PreferencesStore* SaveDB::Store() { return g_store; }
bool SaveDB::SaveEnabled() { return g_saveEnabled; }
void SaveDB::SetSaveEnabled(bool enabled) { g_saveEnabled = enabled; }

bool SaveDB::WriteToDB() {
  if (g_store == nullptr) return false;
  if (g_store->Commit()) {
    g_failureShown = false;
    return true;
  }
  if (!g_failureShown) {
    g_failureShown = true;
    PostNotice(NOTICE_SAVE_FAILED,
               "the game could not be saved; it tries again at the next save and keeps playing");
  }
  return false;
}

std::string SaveDB::AsideKey(const std::string& componentName, const std::string& text) {
  const std::string base = componentName + ".corrupt";
  if (g_store == nullptr) return base;
  // With "a" under ".corrupt" and "b" under ".corrupt.2", text "b" gets ".corrupt.2" again and a
  // new text "c" gets ".corrupt.3"; no kept text is overwritten by a different one.
  for (int n = 1;; ++n) {
    std::string key = n == 1 ? base : base + "." + std::to_string(n);
    auto kept = g_store->GetString(key);
    if (!kept || *kept == text) return key;
  }
}

void SaveDB::SetAside(const std::string& componentName, const std::string& text,
                      const std::string& why) {
  const std::string key = AsideKey(componentName, text);
  engine::Log::Warning("saved record \"" + componentName + "\" is unreadable (" + why +
                       "); starting from its default record, the old text is kept under \"" + key +
                       "\"");
  if (g_store != nullptr) g_store->SetString(key, text);
}

void SaveDB::PostNotice(const std::string& key, const std::string& text) {
  engine::Log::Warning("saves: " + text);
  const bool queued = std::any_of(g_notices.begin(), g_notices.end(),
                                  [&](const Notice& notice) { return notice.key == key; });
  if (queued) return;
  // Listeners get this local copy, because one that calls TakeNotices empties the queue during the
  // event.
  const Notice posted{key, text};
  g_notices.push_back(posted);
  OnNotice().Invoke(posted);
}

std::vector<SaveDB::Notice> SaveDB::TakeNotices() { return std::exchange(g_notices, {}); }

bool SaveDB::HasNotices() { return !g_notices.empty(); }

engine::Event<const SaveDB::Notice&>& SaveDB::OnNotice() {
  static engine::Event<const Notice&> event;
  return event;
}

}  // namespace VARN
