/*
 * Steps an engine by fixed frames and counts timed callbacks. The tests share a fixture holding
 * the engine and an owner component; they register waits or loops on that owner, advance frames
 * and check the counter.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

class Owner : public engine::Component {};

struct RoutinesTest : ::testing::Test {
  engine::Engine engine;
  Owner* owner = engine.ActiveScene().CreateNode("owner")->AddComponent<Owner>();
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

TEST_F(RoutinesTest, WaitFiresOnTheFrameItsTimeHasPassed) {
  int fired = 0;
  engine.GetRoutines().Wait(owner, 1.0, [&] { ++fired; });
  Frames(59);
  EXPECT_EQ(fired, 0);
  Frames(1);
  EXPECT_EQ(fired, 1);
  Frames(120);
  EXPECT_EQ(fired, 1);
}

TEST_F(RoutinesTest, GameTimeWaitsFollowTheTimeScaleAndUnscaledOnesDoNot) {
  int game = 0, unscaled = 0;
  engine.SetTimeScale(0.5f);
  engine.GetRoutines().Wait(owner, 1.0, [&] { ++game; });
  engine.GetRoutines().Wait(owner, 1.0, [&] { ++unscaled; }, true);
  // At scale 0.5, 60 frames are 1 s unscaled but 0.5 s of game time.
  Frames(60);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(game, 0);
  Frames(60);
  EXPECT_EQ(game, 1);
}

TEST_F(RoutinesTest, LoopTicksAtOnceThenEveryPeriod) {
  int ticks = 0;
  auto handle = engine.GetRoutines().Loop(owner, 0.5, [&] { ++ticks; });
  EXPECT_EQ(ticks, 1);
  Frames(60);
  // One tick came at once, then one at 0.5 s and one at 1 s.
  EXPECT_EQ(ticks, 3);
  engine.GetRoutines().Stop(handle);
  Frames(60);
  EXPECT_EQ(ticks, 3);
}

TEST_F(RoutinesTest, DestroyingTheOwnerCancelsItsRoutines) {
  int fired = 0;
  engine.GetRoutines().Wait(owner, 0.1, [&] { ++fired; });
  // The last argument is false so that no tick comes at once; otherwise fired would be 1 before
  // the owner is destroyed.
  engine.GetRoutines().Loop(owner, 0.1, [&] { ++fired; }, false);
  engine::Object::Destroy(owner->GetNode());
  Frames(30);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

}  // namespace
