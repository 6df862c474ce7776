#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/SqlitePreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// The store lives under TMPDIR (or /tmp); point TMPDIR at the disk the game saves to, since a
// memory-backed folder makes the sync free and the numbers meaningless.
class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (fs::temp_directory_path() / "fuelhub-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~StoreFolder() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
  }
  const fs::path& Path() const { return _path; }

 private:
  fs::path _path;
};

// A record of about `size` bytes shaped like a save record; `version` changes its text so
// every commit has real work to do.
std::string Record(int index, int64_t version, size_t size) {
  std::string json = "{\"id\":\"record_" + std::to_string(index) +
                     "\",\"version\":" + std::to_string(version) + ",\"entries\":[";
  for (int entry = 0; json.size() + 80 < size; ++entry) {
    json += "{\"id\":\"object_" + std::to_string(entry) +
            "\",\"level\":" + std::to_string((version + entry) % 500) +
            ",\"amount\":\"1234567890123\"},";
  }
  json.back() = ']';
  json += "}";
  return json;
}

// One save event: every component stages its record, then the core commits once.
void BM_PreferencesSaveEvent(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  StoreFolder folder;
  auto store = engine::SqlitePreferencesStore::Open(folder.Path() / "prefs.sqlite3");
  if (store == nullptr) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < records; ++i) keys.push_back("component_" + std::to_string(i));
  int64_t version = 0;
  for (auto _ : state) {
    ++version;
    for (int i = 0; i < records; ++i) {
      store->SetString(keys[i], Record(i, version, 1000 + static_cast<size_t>(i % 2) * 1000));
    }
    if (!store->Commit()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_PreferencesSaveEvent)->Arg(15)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
