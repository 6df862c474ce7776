// The framework root's cost per frame and the cost of one save event with its commit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "framework/core/root/FrameworkComponents.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/save/SaveComponent.h"
#include "framework/core/save/SaveDB.h"

namespace {

// Fields hands every member with its name to a visitor, so one template serves whatever walks the
// record; a member added here must be listed there too, or the visitor never meets it.
struct Entry {
  std::string Id;
  int32_t Level = 1;
  int32_t LevelSpeed = 1;
  std::string Income;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Level", Level);
    v("LevelSpeed", LevelSpeed);
    v("Income", Income);
  }
};

struct Record {
  std::vector<Entry> Entries;
  int64_t Stamp = 0;
  template <class V>
  void Fields(V& v) {
    v("Entries", Entries);
    v("Stamp", Stamp);
  }
};

// A model of about the size of the game's larger records (a dozen entries).
class Model : public VARN::SaveComponent<Record> {
 public:
  // The index keeps the component names distinct: model_0 to model_14 in the save benchmark.
  explicit Model(int index) : _name("model_" + std::to_string(index)) {}
  std::string ComponentName() const override { return _name; }
  Record CreateDefaultState() override {
    Record r;
    for (int i = 0; i < 12; ++i)
      r.Entries.push_back({"object_" + std::to_string(i), i + 1, i, "123456789012345678901234"});
    return r;
  }
  // Changes the record at every call, so successive saves do not carry identical state.
  void PrepareForSave() override { ++State.Stamp; }

 private:
  std::string _name;
};

// Brings the framework up on a given store and takes it down again. The store is set before
// BuildUp and unset only after Shutdown, so the framework has it for its whole life; the caller
// owns it and must keep it alive longer than this object.
struct Framework {
  explicit Framework(engine::PreferencesStore* store) {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    VARN::SaveDB::SetStore(store);
    VARN::RegisterFrameworkComponents();
    VARN::Varn::BuildUp();
    engine.Frame(1.0f / 60);
  }
  ~Framework() {
    VARN::Varn::Shutdown();
    VARN::SaveDB::SetStore(nullptr);
  }
  engine::Engine engine;
};

void BM_SaveEventFifteenComponentsWithCommit(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "fuelhub-bench-save";
  // Clears what an earlier run may have left, so the database starts from nothing.
  std::filesystem::remove_all(dir);
  // Declared before the framework and therefore destroyed after it, since Shutdown runs while this
  // store is still set.
  auto store = engine::SqlitePreferencesStore::Open(dir / "prefs.sqlite3");
  Framework framework(store.get());
  std::vector<std::unique_ptr<Model>> models;
  for (int i = 0; i < 15; ++i) {
    models.push_back(std::make_unique<Model>(i));
    models.back()->Initialize();
  }
  // One iteration is one save of the whole framework with all fifteen models initialized, not a
  // save of one model.
  for (auto _ : state) VARN::Varn::Core()->Save(true, false);
  models.clear();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveEventFifteenComponentsWithCommit)->Unit(benchmark::kMillisecond);

void BM_IdleFrameworkRootFrame(benchmark::State& state) {
  // Kept in memory so that no database file takes part in the idle frame.
  engine::MemoryPreferencesStore store;
  Framework framework(&store);
  for (auto _ : state) framework.engine.Frame(1.0f / 60);
}
BENCHMARK(BM_IdleFrameworkRootFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
