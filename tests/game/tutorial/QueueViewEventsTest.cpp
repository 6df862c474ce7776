// The hub's queue of screen-taking events on a test world: order, waiting, pausing, the
// "ran dry" trigger and the delay before an event is performed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "framework/core/triggers/Triggers.h"
#include "game/tutorial/events/QueueViewEvents.h"
#include "game/tutorial/events/SimpleViewEvent.h"
#include "game/tutorial/events/TutorialViewEvent.h"
#include "support/TestWorld.h"

namespace {

using FENK::Tutorial::QueueViewEvents;
using FENK::Tutorial::SimpleViewEvent;

// Runs a queue in a test world and records what it does. An event made here does not end by
// itself: it hands its finish function to the fixture, and the test decides when to call it.
class QueueTest : public ::testing::Test {
 protected:
  QueueTest() {
    queue = world.engine.ActiveScene().CreateNode("Queue")->AddComponent<QueueViewEvents>();
    VARN::Triggers::Register(VARN::TriggerGroup::View, this, &QueueTest::OnTrigger);
    world.Step();
  }
  // Undone in the destructor's body, while the lists still exist. The world is declared before
  // them and so is destroyed after them, and a trigger raised that late would otherwise write to
  // lists that are gone.
  ~QueueTest() override {
    VARN::Triggers::Unregister(VARN::TriggerGroup::View, this, &QueueTest::OnTrigger);
  }
  // An event that notes when it is performed and keeps its finish for the test to call.
  std::shared_ptr<SimpleViewEvent> Event(const std::string& name, int32_t priority) {
    return std::make_shared<SimpleViewEvent>(name, priority,
                                             [this, name](std::function<void()> finish) {
                                               performed.push_back(name);
                                               // Kept by name, so a second event with the same name
                                               // would replace the first one's finish.
                                               finishes[name] = std::move(finish);
                                             });
  }
  void FinishEvent(const std::string& name) {
    auto found = finishes.find(name);
    // ASSERT leaves this function, so the missing entry is not called.
    ASSERT_NE(found, finishes.end()) << name << " was never performed";
    found->second();
  }
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
    if (trigger == VARN::Trigger::QueueViewEventsEnded) ended.push_back(args.at(0));
    // The argument is the event's name, noted when it is added and not when it is performed.
    if (trigger == VARN::Trigger::ViewEventAdded) added.push_back(args.at(0));
  }

  TestWorld world;
  QueueViewEvents* queue = nullptr;
  std::vector<std::string> performed, ended, added;
  std::map<std::string, std::function<void()>> finishes;
};

TEST_F(QueueTest, SmallerPriorityFirstEarliestAmongEqualsAndOneAtATime) {
  queue->AddEvent(Event("a52", 52));
  queue->AddEvent(Event("m19", 19));
  queue->AddEvent(Event("b52", 52));
  EXPECT_EQ(added, (std::vector<std::string>{"a52", "m19", "b52"}));
  world.Step(5);
  EXPECT_TRUE(performed.empty()) << "a new queue is paused";

  queue->Paused = false;
  // One frame to take the event, a later one to perform it, and one to spare.
  world.Step(3);
  ASSERT_EQ(performed, (std::vector<std::string>{"m19"}));
  // A more urgent event arriving while one runs still waits for it.
  queue->AddEvent(Event("urgent", 1));
  world.Step(3);
  EXPECT_EQ(performed.size(), 1u);
  FinishEvent("m19");
  world.Step(3);
  FinishEvent("urgent");
  world.Step(3);
  FinishEvent("a52");
  world.Step(3);
  // Although "urgent" has the smallest number it did not break into "m19"; it only came before the
  // waiting ones. "a52" precedes "b52" because it was added first.
  EXPECT_EQ(performed, (std::vector<std::string>{"m19", "urgent", "a52", "b52"}));
  EXPECT_TRUE(ended.empty()) << "not dry while b52 runs";
  FinishEvent("b52");
  world.Step(2);
  // One trigger for the whole series, not one for each finished event.
  EXPECT_EQ(ended, (std::vector<std::string>{""}));
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(QueueTest, PausingHoldsNewEventsButTheRunningOneStillEnds) {
  queue->Paused = false;
  queue->AddEvent(Event("first", 52));
  world.Step(3);
  ASSERT_EQ(performed.size(), 1u);
  queue->Paused = true;
  queue->AddEvent(Event("second", 52));
  // Called during the pause: ending the current event must work then, while taking the next one
  // must not.
  FinishEvent("first");
  world.Step(5);
  EXPECT_EQ(performed, (std::vector<std::string>{"first"}));
  EXPECT_EQ(queue->Current(), nullptr) << "the finished event is dropped while paused";
  EXPECT_TRUE(ended.empty()) << "one is still waiting";
  queue->Paused = false;
  world.Step(3);
  EXPECT_EQ(performed, (std::vector<std::string>{"first", "second"}));

  // Dry twice: the trigger comes once each time.
  FinishEvent("second");
  world.Step(3);
  queue->AddEvent(Event("third", 52));
  world.Step(3);
  FinishEvent("third");
  world.Step(3);
  EXPECT_EQ(ended, (std::vector<std::string>{"", ""}));
}

TEST_F(QueueTest, ADelayOfZeroStillPerformsOnALaterFrameAndDelaysCountGameTime) {
  queue->Paused = false;
  auto now = Event("now", 52);
  queue->AddEvent(now);
  world.Step(1);
  EXPECT_NE(queue->Current(), nullptr) << "taken in the first frame";
  EXPECT_TRUE(performed.empty()) << "but performed only on a later one";
  world.Step(1);
  EXPECT_EQ(performed, (std::vector<std::string>{"now"}));
  FinishEvent("now");

  auto later = Event("later", 52);
  // Set before the event is added, so the queue never sees it with the default delay.
  later->Delay = 0.5f;
  queue->AddEvent(later);
  // After 0.4 seconds the 0.5 are not over; after 0.6 in all they are, with a tenth to spare for
  // the frames spent dropping "now" and taking this event.
  world.StepSeconds(0.4);
  EXPECT_EQ(performed.size(), 1u);
  world.StepSeconds(0.2);
  EXPECT_EQ(performed.size(), 2u);
}

TEST_F(QueueTest, ClearForceEndsTheRunningEventAndForgetsTheWaitingOnes) {
  queue->Paused = false;
  bool forced = false;
  // An event that does not finish by itself and notes only that it was forced to end. Its priority
  // stays at the base class's default, which must be no larger than 52 for it to be taken before
  // "waiting".
  class Forced : public FENK::Tutorial::ViewEvent {
   public:
    explicit Forced(bool* flag) : _flag(flag) { Name = "forced"; }
    void Perform() override {}
    void ForceEnd() override { *_flag = true; }

   private:
    bool* _flag;
  };
  queue->AddEvent(std::make_shared<Forced>(&forced));
  queue->AddEvent(Event("waiting", 52));
  world.Step(3);
  queue->Clear();
  EXPECT_TRUE(forced);
  // Checked without a step in between: Clear empties the queue at once.
  EXPECT_TRUE(queue->IsEmpty());
  world.Step(3);
  EXPECT_TRUE(performed.empty()) << "a forgotten event is never performed";
  EXPECT_TRUE(ended.empty()) << "clearing raises nothing";

  // A tutorial's event ends when its owner completes it.
  bool shown = false;
  auto tutorial =
      std::make_shared<FENK::Tutorial::TutorialViewEvent>("Tutorial T", 52, [&] { shown = true; });
  queue->AddEvent(tutorial);
  world.Step(3);
  EXPECT_TRUE(shown);
  // Nothing inside the event calls this: it stays current until the test, in the owner's place,
  // completes it, and the queue then drops it within the next frames.
  tutorial->Complete();
  world.Step(2);
  EXPECT_TRUE(queue->IsEmpty());
}

}  // namespace
