/*
 * Runs the framework root inside a TestWorld and checks its life from build-up to restart and
 * exit. Tests move simulated time or send focus, save and quit requests, then look at event
 * counters and at what reached the store's committed snapshot. A default TestWorld comes up
 * already initialised, while TestWorld(false) leaves the root for the test to build.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/scene/SceneLoader.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnSettings.h"
#include "framework/core/save/SaveComponent.h"
#include "support/TestWorld.h"

namespace {

struct Counter {
  int ticks = 0;
  float lastPeriod = 0;
  int minutes = 0;
  int focusLost = 0;
  int focusBack = 0;
  int saves = 0;
  void OnCustom(float period) {
    ++ticks;
    lastPeriod = period;
  }
  void OnMinute() { ++minutes; }
  void OnLost() { ++focusLost; }
  void OnBack() { ++focusBack; }
  void OnSave() { ++saves; }
};

// The field name given to the visitor becomes the JSON key, so a value of 42 is stored as
// {"value":42}.
struct CountRecord {
  int32_t value = 0;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
};

// The component name is the key in the store. Value hands out a reference into State, so a test
// can change the state without triggering a save.
class CountModel : public VARN::SaveComponent<CountRecord> {
 public:
  std::string ComponentName() const override { return "count"; }
  CountRecord CreateDefaultState() override { return CountRecord{7}; }
  int& Value() { return State.value; }
};

TEST(VarnRootTest, BuildUpInitialisesOnceAndSurvivesSceneChanges) {
  TestWorld world;
  ASSERT_TRUE(VARN::Varn::IsInitialized());
  ASSERT_NE(VARN::Varn::Core(), nullptr);
  ASSERT_NE(VARN::Varn::Service(), nullptr);
  ASSERT_NE(VARN::Varn::Core()->Time(), nullptr);
  engine::Node* root = VARN::Varn::_varn;
  VARN::VarnCore* core = VARN::Varn::Core();
  // BuildUp runs again on a live root; both pointers taken before must still be the current ones
  // afterwards.
  VARN::Varn::BuildUp();
  world.Step();
  EXPECT_EQ(VARN::Varn::_varn, root) << "a second build-up creates nothing";
  EXPECT_EQ(VARN::Varn::Core(), core);
  // The root lives in the persistent scene, so replacing the active scene must not take it along.
  world.engine.ReplaceActiveScene(std::make_unique<engine::Scene>(&world.engine, "Other"));
  world.Step();
  EXPECT_NE(VARN::Varn::Instance, nullptr);
  EXPECT_EQ(world.engine.PersistentScene().Find("VARN"), root);
}

TEST(VarnRootTest, PeriodicLoopsTickOnePeriodAfterStartWithTheNominalPeriod) {
  TestWorld world;
  Counter c;
  VARN::Varn::OnUpdateCustomTime.Add(&c, &Counter::OnCustom);
  VARN::Varn::OnUpdateOneMinute.Add(&c, &Counter::OnMinute);
  const float period = VARN::VarnSettings::Instance().CustomTimeUpdate;
  // Stops 0.05 s short of the first period; the next step then passes it by 0.05 s.
  world.StepSeconds(period - 0.05);
  EXPECT_EQ(c.ticks, 0) << "the first tick came at once, before anything subscribed";
  world.StepSeconds(0.1);
  EXPECT_EQ(c.ticks, 1);
  EXPECT_FLOAT_EQ(c.lastPeriod, period);
  // The clock now stands at the period plus 58.05 s, which is under a minute while the configured
  // period is below 1.95 s. The two seconds after that carry it past 60.
  world.StepSeconds(58.0);
  EXPECT_EQ(c.minutes, 0);
  world.StepSeconds(2.0);
  EXPECT_EQ(c.minutes, 1);
  // The handlers point at the local counter, so they come off before it goes out of scope.
  VARN::Varn::OnUpdateCustomTime.Remove(&c, &Counter::OnCustom);
  VARN::Varn::OnUpdateOneMinute.Remove(&c, &Counter::OnMinute);
}

TEST(VarnRootTest, FocusLossRaisesTheEventAndSavesButFocusReturnDoesNotSave) {
  TestWorld world;
  Counter c;
  VARN::Varn::OnFocusLost.Add(&c, &Counter::OnLost);
  VARN::Varn::OnFocusRecieve.Add(&c, &Counter::OnBack);
  VARN::Varn::Core()->OnSave.Add(&c, &Counter::OnSave);
  // Start-up may already have committed, so the test looks for growth over this count and not for
  // a fixed number.
  int commits = world.store.CommitCount();
  engine::Application::NotifyFocus(false);
  EXPECT_EQ(c.focusLost, 1);
  EXPECT_EQ(c.saves, 1);
  EXPECT_GT(world.store.CommitCount(), commits);
  engine::Application::NotifyFocus(true);
  EXPECT_EQ(c.focusBack, 1);
  // Still the one save from the focus loss.
  EXPECT_EQ(c.saves, 1);
  VARN::Varn::Core()->OnSave.Remove(&c, &Counter::OnSave);
}

TEST(VarnRootTest, FocusChangesBeforeInitialisationAreIgnored) {
  TestWorld world(false);
  Counter c;
  VARN::Varn::OnFocusLost.Add(&c, &Counter::OnLost);
  VARN::Varn::BuildUp();  // built, not started yet
  ASSERT_FALSE(VARN::Varn::IsInitialized());
  engine::Application::NotifyFocus(false);
  EXPECT_EQ(c.focusLost, 0);
  EXPECT_TRUE(world.store.CommittedSnapshot().empty());
  engine::Application::NotifyFocus(true);
}

TEST(VarnRootTest, ExitGameSavesCommitsAndQuits) {
  TestWorld world;
  CountModel model;
  // ExitGame is given no reference to the model, so Initialize is what makes the model part of the
  // save; no explicit Save call is needed.
  model.Initialize();
  model.Value() = 42;
  VARN::Varn::ExitGame();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  const auto& disk = world.store.CommittedSnapshot();
  ASSERT_TRUE(disk.count("count"));
  EXPECT_EQ(disk.at("count"), R"({"value":42})");
  EXPECT_TRUE(disk.count("time")) << "the timer service writes itself on the focus loss";
}

TEST(VarnRootTest, ExitGameBeforeTheRootExistsOnlyQuits) {
  TestWorld world(false);
  VARN::Varn::ExitGame();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(world.store.CommitCount(), 0);
}

TEST(VarnRootTest, PreservationSwitchWritesTheCurrentStateOnceMore) {
  TestWorld world;
  CountModel model;
  model.Initialize();
  model.Value() = 1;
  // Switching off performs a save itself, which is how the value 1 gets to the store.
  VARN::Varn::Core()->DisablePreservation();
  EXPECT_FALSE(VARN::Varn::Core()->IsEnablePreservation());
  EXPECT_EQ(world.store.CommittedSnapshot().at("count"), R"({"value":1})");
  model.Value() = 2;
  // With preservation off, this save leaves the old text in place and the value 2 exists only in
  // memory.
  VARN::Varn::Core()->Save(true, false);
  EXPECT_EQ(world.store.CommittedSnapshot().at("count"), R"({"value":1})");
  VARN::Varn::Core()->EnablePreservation();
  EXPECT_EQ(world.store.CommittedSnapshot().at("count"), R"({"value":1})")
      << "switching on saves while still switched off";
  // The first save after switching on is the one that carries 2 to the store.
  VARN::Varn::Core()->Save(true, false);
  EXPECT_EQ(world.store.CommittedSnapshot().at("count"), R"({"value":2})");
}

TEST(VarnRootTest, RestartWithResetLeavesTheStoreEmptyAfterTheLoaderLoads) {
  TestWorld world;
  // The restart loads the scene named Loader, so a builder for that name has to exist; an empty
  // one is enough.
  engine::SceneLoader::RegisterBuilder("Loader", [](engine::Scene&) {});
  CountModel model;
  model.Initialize();
  VARN::Varn::Core()->Save(true, false);
  ASSERT_FALSE(world.store.CommittedSnapshot().empty());
  VARN::Varn::Instance->RestartGame(true);
  // Both are checked straight after the call, before a step has run: the flag is down again and
  // the old components are no longer registered.
  EXPECT_FALSE(VARN::Varn::Core()->IsResetSavePerformed);
  EXPECT_TRUE(VARN::Varn::Core()->DependComponents().empty());
  // The scene change needs further steps. The emptiness checks come after them so that a late
  // write by the loading scene would be noticed.
  for (int i = 0; i < 5; ++i) world.Step();
  EXPECT_EQ(world.engine.ActiveScene().Name(), "Loader");
  EXPECT_TRUE(world.store.CommittedSnapshot().empty());
  EXPECT_TRUE(world.store.Keys().empty());
}

// Probes share one log, which makes the order across instances visible, not just the order within
// one.
struct DependentProbe : VARN::IDependentComponent {
  std::vector<std::string>* log;
  std::string name;
  DependentProbe(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void PrepareClear() override {
    log->push_back(name + ".PrepareClear");
    // The reset flag must already be up in the preparation phase, so that a component can tell a
    // reset from a plain restart.
    EXPECT_TRUE(VARN::Varn::Core()->IsResetSavePerformed);
  }
  void Clear() override { log->push_back(name + ".Clear"); }
};

TEST(VarnRootTest, RestartPreparesAllDependentsBeforeClearingAny) {
  TestWorld world;
  std::vector<std::string> log;
  DependentProbe a(&log, "a"), b(&log, "b");
  VARN::Varn::Core()->Register(&a);
  VARN::Varn::Core()->Register(&b);
  VARN::Varn::Core()->RestartGame(true);
  // The timer service registered first; the probes follow it in registration order.
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.PrepareClear", "b.PrepareClear", "a.Clear", "b.Clear"}));
}

TEST(VarnRootTest, SettingsComeFromTheAssets) {
  TestWorld world;
  EXPECT_EQ(VARN::GlobalSettings::ProjectAccuracy(), 2);
  EXPECT_TRUE(VARN::Varn::Core()->Config().LogEnabled());
  EXPECT_EQ(VARN::VarnSettings::Instance().StartSceneName, "Loader");
  // The network and loop tests step time by this period, so a zero would leave them without
  // progress.
  EXPECT_GT(VARN::VarnSettings::Instance().CustomTimeUpdate, 0.0f);
}

}  // namespace
