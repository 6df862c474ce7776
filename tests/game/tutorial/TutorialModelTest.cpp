// The tutorial model over probe tutorials: what unlocks, begins, advances and completes, what
// the save keeps, and what a broken record or a missing class costs.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/save/SaveDB.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/tutorial/events/QueueViewEvents.h"
#include "support/TestWorld.h"

namespace {

using tutorial_test::Announcements;
using tutorial_test::Raise;
using VARN::Trigger;

// Intro opens from the start and runs on 37 "well", 35 "well", 11. Next waits for Intro and
// begins on 36 "well". Loop names itself. Other begins on 37 "well" as Intro does.
const char* const ASSET = R"({"Tutorials": [
  {"Id": "Intro", "UnlockConditions": [], "Steps": [
    {"TriggerType": 37, "Name": "well"}, {"TriggerType": 35, "Name": "well"},
    {"TriggerType": 36, "Name": "well"}]},
  {"Id": "Next", "UnlockConditions": ["Intro"], "Steps": [{"TriggerType": 36, "Name": "well"}]},
  {"Id": "Other", "UnlockConditions": [], "Steps": [{"TriggerType": 37, "Name": "well"}]}
]})";

// The order of the fields matters: classes is built first, so the probes are registered before a
// model can ask for them, and it is destroyed last, after the world. Its destructor also clears
// the served asset.
class TutorialModelTest : public ::testing::Test {
 protected:
  TutorialModelTest() : world(std::make_unique<TestWorld>()) {
    tutorial_test::ProvideTutorials(ASSET);
  }
  // The game started again on what was committed; `asset` is served again.
  void Restart(std::map<std::string, std::string> committed, const char* asset = ASSET) {
    // The old world goes before the new one is built, so two never exist together. The committed
    // records were passed by value and therefore outlive the store they came from.
    world.reset();
    world = std::make_unique<TestWorld>(std::move(committed), TestWorld::START_TICKS);
    tutorial_test::ProvideTutorials(asset);
  }
  // Keeps the model's own order, and the tests compare whole lists, so a change in the order of
  // unlocking fails them too.
  std::vector<std::string> Unlocked(const FENK::TutorialModel& model) const {
    std::vector<std::string> ids;
    for (const auto& t : model.UnlockedTutorials()) ids.push_back(t->Id);
    return ids;
  }
  tutorial_test::ProbeClasses classes;
  std::unique_ptr<TestWorld> world;
};

TEST_F(TutorialModelTest, ATutorialBeginsAdvancesInOrderAndEndsOnlyOnTutorialCompleted) {
  FENK::TutorialModel model;
  model.Init();
  model.Start();
  // Listens from here on, so anything announced during Init or Start is not in the log. Being
  // declared after the model, it unsubscribes before the model is destroyed.
  Announcements log(model);
  EXPECT_EQ(Unlocked(model), (std::vector<std::string>{"Intro", "Other"}));

  Raise(Trigger::IncomeObjectUnlocked, "pump");  // another argument begins nothing
  EXPECT_EQ(model.GetStartedTutorial(), nullptr);
  // Both tutorials whose first step this is begin; the trigger does not also advance Intro.
  Raise(Trigger::IncomeObjectUnlocked, "well");
  EXPECT_EQ(log.seen, (std::vector<std::string>{"show Intro.0", "show Other.0"}));
  ASSERT_NE(model.GetStartedTutorial(), nullptr);
  // With two tutorials begun by one trigger, the started one is the first of them in the asset.
  EXPECT_EQ(model.GetStartedTutorial()->Id, "Intro");

  log.seen.clear();
  Raise(Trigger::IncomeObjectUpgradedSpeed, "well");  // step 2's trigger while on step 0
  Raise(Trigger::TutorialCompleted);                  // not the last step yet
  EXPECT_TRUE(log.seen.empty());
  Raise(Trigger::TutorialHide);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"hide"}));
  EXPECT_EQ(model.GetStartedTutorial()->StepIndex, 0) << "a hide keeps the step";

  Raise(Trigger::IncomeObjectUpgraded, "well");
  Raise(Trigger::IncomeObjectUpgradedSpeed, "well");
  // Each trigger matched the step right after the current one, so the index went from 0 to 1 to 2.
  // The speed upgrade raised earlier, on step 0, was not remembered.
  EXPECT_EQ(model.GetStartedTutorial()->StepIndex, 2);
  log.seen.clear();
  Raise(Trigger::IncomeObjectUpgraded, "well");  // on the last step only completion counts
  EXPECT_TRUE(log.seen.empty());
  Raise(Trigger::TutorialCompleted, "anything");
  EXPECT_EQ(log.seen, (std::vector<std::string>{"hide"}));
  EXPECT_TRUE(model.IsTutorialCompleted("Intro"));
  // Next waited for Intro: it is open at once and begins on the very next trigger.
  EXPECT_EQ(Unlocked(model), (std::vector<std::string>{"Other", "Next"}));
  // Other is still on its single step and waits for completion, so this trigger moves nothing but
  // Next.
  Raise(Trigger::IncomeObjectUpgradedSpeed, "well");
  EXPECT_EQ(log.seen.back(), "show Next.0");
}

TEST_F(TutorialModelTest, ACompletedTutorialIsSavedOnceAndNeverComesBackAfterARestart) {
  {
    // The inner block ends this model's life before Restart destroys the world it was working in.
    FENK::TutorialModel model;
    model.Init();
    model.Start();
    // Completed early, then also completed by the debug tools: one entry.
    model.PrematurelyCompleted("Other");
    Raise(Trigger::IncomeObjectUnlocked, "well");
    EXPECT_EQ(model.GetStartedTutorial()->Id, "Intro") << "Other was done: it does not begin";
    model.CompleteTutorialFromCheater("Intro");
    model.CompleteTutorialFromCheater("Other");
    // Entries stand in order of completion: Other was completed early, then Intro, and the second
    // completion of Other added nothing.
    EXPECT_EQ(model.CompletedTutorials(), (std::vector<std::string>{"Other", "Intro"}));
    EXPECT_EQ(model.GetStartedTutorial(), nullptr);
    // Restart takes over committed records alone, so without this save the new world would know of
    // no completed tutorial.
    VARN::Varn::Core()->Save(true, false);
  }
  Restart(world->store.CommittedSnapshot());
  FENK::TutorialModel model;
  model.Init();
  model.Start();
  EXPECT_EQ(model.CompletedTutorials(), (std::vector<std::string>{"Other", "Intro"}));
  EXPECT_EQ(Unlocked(model), (std::vector<std::string>{"Next"}));
  // This trigger begins both Intro and Other in a new game. Both are completed here, and Next, the
  // one still open, waits for a different trigger.
  Raise(Trigger::IncomeObjectUnlocked, "well");
  EXPECT_EQ(model.GetStartedTutorial(), nullptr);
}

TEST_F(TutorialModelTest, ABrokenRecordStartsTheTutorialsAfreshAndIsKeptAside) {
  // The record is valid JSON, but a number stands where the list of completed Ids belongs.
  Restart({{"tutorial", "{\"CompletedTutorials\": 7}"}});
  FENK::TutorialModel model;
  model.Init();
  EXPECT_TRUE(model.CompletedTutorials().empty());
  EXPECT_EQ(Unlocked(model), (std::vector<std::string>{"Intro", "Other"}));
  // The old text is looked for in the committed store, so a save has to come before the snapshot.
  VARN::Varn::Core()->Save(true, false);
  auto committed = world->store.CommittedSnapshot();
  EXPECT_EQ(committed["tutorial.corrupt"], "{\"CompletedTutorials\": 7}")
      << "what the player had is kept for a look";
}

TEST_F(TutorialModelTest, ARecordWithoutAClassIsLeftOutAndNamedOnce) {
  tutorial_test::ProvideTutorials(R"({"Tutorials": [
    {"Id": "Nobody", "UnlockConditions": [], "Steps": [{"TriggerType": 37, "Name": "well"}]},
    {"Id": "Intro", "UnlockConditions": [], "Steps": [{"TriggerType": 37, "Name": "well"}]}]})");
  std::vector<std::string> errors;
  // The callback writes to the local list by reference, so it has to be removed before the test
  // returns.
  int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& line) {
    if (type == engine::LogType::Error) errors.push_back(line);
  });
  FENK::TutorialModel model;
  model.Init();
  model.Start();
  model.ResetState();  // a second unlock check
  Raise(Trigger::IncomeObjectUnlocked, "well");
  // Removed before the assertion below, which can leave the test early and would otherwise keep a
  // callback to a dead list.
  engine::Log::RemoveCallback(id);
  EXPECT_EQ(Unlocked(model), (std::vector<std::string>{"Intro"}));
  // One error in total, although the unlock check ran again in ResetState and a trigger followed.
  // Intro, listed after the record without a class, still opens.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("MyGame.Tutorial.UI.Nobody"), std::string::npos) << errors[0];
}

TEST_F(TutorialModelTest, SkippingEndsTheTutorialAndTheOnesThatWouldFollowAtOnce) {
  tutorial_test::ProvideTutorials(R"({"Tutorials": [
    {"Id": "Intro", "UnlockConditions": [], "Steps": [{"TriggerType": 10, "Name": ""},
                                                     {"TriggerType": 35, "Name": "well"}]},
    {"Id": "Next", "UnlockConditions": ["Intro"], "Steps": [{"TriggerType": 10, "Name": ""}]},
    {"Id": "Later", "UnlockConditions": ["Next"], "Steps": [{"TriggerType": 10, "Name": ""}]},
    {"Id": "Side", "UnlockConditions": ["Intro"], "Steps": [{"TriggerType": 2, "Name": "W"}]}]})");
  FENK::TutorialModel model;
  model.Init();
  model.Start();
  Announcements log(model);
  Raise(Trigger::TutorialChangeState);
  ASSERT_EQ(model.GetStartedTutorial()->Id, "Intro");
  // Intro is skipped on its first step, with its second never reached.
  model.Skip("Intro");
  EXPECT_EQ(log.seen.back(), "hide");
  // Completing Intro opens Next, which begins on the same TutorialChangeState trigger and is
  // completed with it; that opens Later, which goes the same way. Side also waited for Intro but
  // begins on another trigger, so the chain leaves it open.
  EXPECT_EQ(model.CompletedTutorials(), (std::vector<std::string>{"Intro", "Next", "Later"}));
  // A tutorial of its own trigger stays for when it matters.
  EXPECT_EQ(Unlocked(model), (std::vector<std::string>{"Side"}));
  // The trigger that would have begun Next or Later now finds neither, and Side does not answer to
  // it.
  Raise(Trigger::TutorialChangeState);
  EXPECT_EQ(model.GetStartedTutorial(), nullptr);
}

TEST_F(TutorialModelTest, AQueuedTutorialShowsWhenTheQueueRunsItAndLetsItGoWhenDone) {
  auto* queue = world->engine.ActiveScene()
                    .CreateNode("Queue")
                    ->AddComponent<FENK::Tutorial::QueueViewEvents>();
  world->Step();
  queue->Paused = false;
  FENK::TutorialModel model;
  model.Init();
  model.Start();
  // Probes start without the queue by default. The flag is turned off on the instances the model
  // has already unlocked, and before the trigger that begins them.
  for (const auto& t : model.UnlockedTutorials()) t->WithoutQueue = false;
  Announcements log(model);
  // Begins Intro and Other together, so both ask for a place in the queue. Nothing is shown until
  // the world is stepped and the queue runs.
  Raise(Trigger::IncomeObjectUnlocked, "well");
  EXPECT_TRUE(log.seen.empty()) << "waits for its turn";
  world->Step(3);
  EXPECT_EQ(log.seen.front(), "show Intro.0");
  ASSERT_NE(queue->Current(), nullptr);
  // Ending Intro frees the queue, and the steps after it let Other take its turn without another
  // trigger.
  model.CompleteTutorialFromCheater("Intro");
  world->Step(3);
  EXPECT_EQ(log.seen.back(), "show Other.0") << "the next queued tutorial runs once Intro ends";
  model.CompleteTutorialFromCheater("Other");
  // With Other done as well, the ended tutorials are released and the queue gets a few steps to
  // let go of its last entry before it is checked for being empty.
  model.ReleaseEnded();
  world->Step(3);
  EXPECT_TRUE(queue->IsEmpty());
}

}  // namespace
