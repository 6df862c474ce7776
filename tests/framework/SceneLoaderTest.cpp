/*
 * Runs scene changes in a stepped test world and checks the transit screen, the save, the events
 * and the scene that results. A full change takes two calls: PrepareTransit brings the screen up,
 * and LoadScene, called once it stands, saves and starts the load behind it. The fixture registers
 * four empty scenes, logs the loader's three events and owns a small saved model whose committed
 * text shows whether a save took place. Only stepping the world moves a transit on, so the tests
 * alternate requests with steps and read the state in between.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/root/VarnSettings.h"
#include "framework/core/save/SaveComponent.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/core/scenes/SceneLoaderObject.h"
#include "support/TestWorld.h"
#include "tests/framework/LogLines.h"

namespace {

constexpr const char* FIRST_SCENE = "Untitled";  // the engine's scene before any load

struct SceneEvents {
  std::vector<std::string> log;
  void Started(const std::string& s) { log.push_back("started " + s); }
  void Loaded(const std::string& s) { log.push_back("loaded " + s); }
  void Finished(const std::string& s) { log.push_back("finished " + s); }
};

// Dereferences Instance without a check, so a TestWorld has to exist before the first call.
VARN::SceneLoaderManager& Loader() {
  return *static_cast<VARN::SceneLoaderManager*>(VARN::SceneLoaderManager::Instance);
}

TEST(SceneLoader, TransitScreenComesUpAndShowsItsProgress) {
  TestWorld world;
  bool shown = false;
  Loader().PrepareTransit([&] { shown = true; });
  world.Step();
  VARN::SceneLoaderObject* screen = Loader().TransitScreen();
  ASSERT_NE(screen, nullptr);
  auto* group = screen->GetNode()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // The callback is due between 0.3 and 0.6 seconds: here the fade has begun, but the screen does
  // not yet count as shown.
  world.StepSeconds(0.3);
  EXPECT_FALSE(shown);
  EXPECT_GT(group->alpha, 0.0f);
  world.StepSeconds(0.3);
  EXPECT_TRUE(shown);
  // About one second in all. The slider then rests at 0.25, the first of four stages.
  world.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_FLOAT_EQ(screen->slider->value, 0.25f);
}

struct CountRecord {
  int32_t value = 0;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
};

class CountModel : public VARN::SaveComponent<CountRecord> {
 public:
  std::string ComponentName() const override { return "count"; }
  CountRecord CreateDefaultState() override { return {}; }
  // Hands out a reference into State, so a test changes the live value while the store keeps the
  // old one until a save runs.
  int& Value() { return State.value; }
};

class SceneChanges : public ::testing::Test {
 protected:
  // The members are already built here, so the loader of world exists. The builders do nothing,
  // which leaves scenes that have a name and no content.
  void SetUp() override {
    for (const char* name : {"Loader", "Map", "Shop", "StartHere"})
      engine::SceneLoader::RegisterBuilder(name, [](engine::Scene&) {});
    Loader().OnSceneLoadStarted.Add(&events, &SceneEvents::Started);
    Loader().OnSceneLoaded.Add(&events, &SceneEvents::Loaded);
    Loader().OnSceneAnimationFinished.Add(&events, &SceneEvents::Finished);
    model.Initialize();
  }
  // Runs before the members are destroyed. The handlers point at events, which goes before world
  // does, so they must come off first.
  void TearDown() override {
    Loader().OnSceneLoadStarted.RemoveOwner(&events);
    Loader().OnSceneLoaded.RemoveOwner(&events);
    Loader().OnSceneAnimationFinished.RemoveOwner(&events);
  }
  // Gives the committed text of the model, or an empty string if it was never saved, so a test can
  // tell "no save" from a saved zero.
  std::string Committed() {
    auto snapshot = world.store.CommittedSnapshot();
    auto it = snapshot.find("count");
    return it == snapshot.end() ? "" : it->second;
  }
  // Steps until the transit has ended (or a bound passes).
  void RunTransit() {
    // The bound of 300 steps turns a transit that never ends into a failed check instead of a
    // hang.
    for (int i = 0; i < 300 && (Loader().TransitScreen() != nullptr); ++i) world.Step();
  }
  // A full change as the start-up runs it: bring the screen up, then change behind it.
  std::vector<float> FullChange(const std::string& scene) {
    // Collects the progress at four points of the change; a complete run gives 0.25, 0.5, 0.75 and
    // 1.
    std::vector<float> steps;
    // Raising the value once the screen is up makes each change save a new text, so the check
    // below cannot pass on what an earlier save left.
    Loader().PrepareTransit([&] { model.Value() += 1; });
    for (int i = 0; i < 120 && Loader().CurrentStage() < 1; ++i) world.Step();
    // Stage 1 is reached before the slider has settled, so it gets time to arrive at 0.25.
    world.StepSeconds(0.4);
    steps.push_back(Loader().TransitScreen()->slider->value);
    EXPECT_TRUE(Loader().LoadScene(scene));
    // The save ran before the new scene began to load, with what the player had.
    EXPECT_EQ(Committed(), "{\"value\":" + std::to_string(model.Value()) + "}");
    // No step lies between LoadScene and this line: stage 2 (2 / 4 = 0.5) has to be set within the
    // call itself.
    steps.push_back(Loader().CurrentStage() / 4.0f);
    for (int i = 0; i < 60 && Loader().CurrentStage() < 3; ++i) world.Step();
    steps.push_back(Loader().CurrentStage() / 4.0f);
    RunTransit();
    // The stage still reads 4 after the screen has gone, which gives 1.
    steps.push_back(Loader().CurrentStage() / 4.0f);
    return steps;
  }

  // Declared first so that it is built before the model and outlives both the model and the event
  // log.
  TestWorld world;
  SceneEvents events;
  CountModel model;
};

TEST_F(SceneChanges, AFullChangeSavesFirstAndRunsBehindTheTransitScreenEveryTime) {
  // Quarters are exact in binary floating point, so whole vectors can be compared for equality.
  const std::vector<float> quarters{0.25f, 0.5f, 0.75f, 1.0f};
  EXPECT_EQ(FullChange("Map"), quarters);
  EXPECT_EQ(world.engine.ActiveScene().Name(), "Map");
  EXPECT_EQ(events.log, (std::vector<std::string>{"started Map", "loaded Map", "finished Map"}));
  EXPECT_EQ(Loader().PreviousSceneName(), FIRST_SCENE);
  // When the transit ends the screen has already left the persistent scene; its absence from the
  // active scene is only expected one step later.
  EXPECT_TRUE(world.engine.PersistentScene().Find("TransitScreen") == nullptr);
  world.Step();
  EXPECT_TRUE(world.engine.ActiveScene().Find("TransitScreen") == nullptr) << "destroyed";

  // The second transit of the session starts again from nothing.
  events.log.clear();
  EXPECT_EQ(FullChange("Shop"), quarters);
  EXPECT_EQ(events.log, (std::vector<std::string>{"started Shop", "loaded Shop", "finished Shop"}));
  EXPECT_EQ(Loader().PreviousSceneName(), "Map");
}

TEST_F(SceneChanges, TheLoaderSceneIsAQuickChangeWithoutScreenOrSave) {
  model.Value() = 5;
  ASSERT_TRUE(Loader().LoadScene("Loader"));
  EXPECT_EQ(Loader().TransitScreen(), nullptr);
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_EQ(world.engine.ActiveScene().Name(), "Loader");
  EXPECT_EQ(Committed(), "") << "nothing was saved";
  // There is no "finished" entry, because no transit animation ran.
  EXPECT_EQ(events.log, (std::vector<std::string>{"started Loader", "loaded Loader"}));
}

TEST_F(SceneChanges, AChangeToAMissingSceneLeavesThePlayerWhereTheyAre) {
  LogLines log;
  Loader().PrepareTransit(nullptr);
  // Long enough for the screen to be up, so the refused load has a transit to wind down.
  world.StepSeconds(0.6);
  EXPECT_FALSE(Loader().LoadScene("NoSuchScene"));
  RunTransit();
  EXPECT_EQ(Loader().TransitScreen(), nullptr) << "the screen does not stay up for good";
  EXPECT_EQ(world.engine.ActiveScene().Name(), FIRST_SCENE);
  EXPECT_GE(log.Count("NoSuchScene"), 1);
  EXPECT_EQ(events.log.back(), "finished " + std::string(FIRST_SCENE));
}

TEST_F(SceneChanges, TheEndOfATransitIntoTheStartSceneConfirmsTheFramework) {
  // Works on a copy of the current settings, so only the start scene differs when the copy is
  // provided in their place.
  auto settings = std::make_shared<VARN::VarnSettings>(VARN::VarnSettings::Instance());
  settings->StartSceneName = "StartHere";
  engine::Resources::Provide<VARN::VarnSettings>(VARN::VarnSettings::RESOURCE_PATH, settings);
  int initialised = 0;
  static int tag;
  // The address of the counter is the owner key by which RemoveOwner takes the handler off before
  // the local goes out of scope.
  VARN::Varn::OnInitialized.Add(
      engine::Delegate<>::Make(&initialised, &tag, [&] { ++initialised; }));
  FullChange("Map");
  EXPECT_EQ(initialised, 0);
  FullChange("StartHere");
  EXPECT_EQ(initialised, 1);
  VARN::Varn::OnInitialized.RemoveOwner(&initialised);
}

TEST_F(SceneChanges, ARestartWithResetWipesTheStoreOnlyWhenTheLoaderSceneArrives) {
  model.Value() = 3;
  VARN::Varn::Core()->Save(true, false);
  ASSERT_NE(Committed(), "");
  // A restart asked while a full change is still loading: its load is refused, so nothing is
  // wiped now, and nothing is left behind to wipe at a later, unrelated change.
  Loader().PrepareTransit(nullptr);
  world.StepSeconds(0.6);
  ASSERT_TRUE(Loader().LoadScene("Map"));
  VARN::Varn::Instance->RestartGame(true);
  RunTransit();
  EXPECT_EQ(world.engine.ActiveScene().Name(), "Map");
  EXPECT_NE(Committed(), "");
  // This change saves before it loads. A wipe left over from the refused restart would come after
  // that save and empty the store.
  FullChange("Shop");
  EXPECT_FALSE(world.store.CommittedSnapshot().empty()) << "the later change wiped nothing";

  // Asked again with nothing in the way: the store is empty once the loader scene is there.
  VARN::Varn::Instance->RestartGame(true);
  EXPECT_FALSE(world.store.CommittedSnapshot().empty()) << "not before it loads";
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_EQ(world.engine.ActiveScene().Name(), "Loader");
  EXPECT_TRUE(world.store.CommittedSnapshot().empty());
  EXPECT_TRUE(world.store.Keys().empty());
  // Saving again and changing scenes later keeps what is saved from then on.
  model.Value() = 9;
  model.Save(true);
  FullChange("Map");
  EXPECT_FALSE(world.store.CommittedSnapshot().empty());
}

}  // namespace
