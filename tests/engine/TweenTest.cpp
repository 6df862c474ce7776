/*
 * Drives value tweens frame by frame and checks the numbers they write. An AnimationSystem added
 * to an engine advances tweens when Frame runs, and Tweens creates them from a getter, a setter,
 * an end value and a duration. Since the tests choose the frame lengths, the expected values can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

using engine::Ease;
using engine::TimeMode;
using engine::Tween;
using engine::Tweens;

class TweenWorld : public ::testing::Test {
 protected:
  // Without a registered system a new tween is inactive and moves nothing, as the last test shows.
  TweenWorld() { engine.AddSystem(&animation); }
  // Gives no start value: the tween reads it through the getter when it starts.
  Tween Move(float to, float duration) {
    return Tweens::To([this] { return value; }, [this](const float& v) { value = v; }, to,
                      duration);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.1f);
  }
  engine::Engine engine;
  engine::AnimationSystem animation;
  float value = 0;
};

TEST_F(TweenWorld, GameTimeStopsWithTheTimeScaleUnscaledTimeDoesNot) {
  struct Case {
    TimeMode mode;
    float timeScale;
    // The tween goes from 0 to 10 in one second, so half a second of real time at scale 0.5 is
    // 0.25 s of game time, hence 2.5.
    float afterHalfSecond;
  };
  const std::vector<Case> cases = {{TimeMode::Game, 1, 5},
                                   {TimeMode::Game, 0, 0},
                                   {TimeMode::Game, 0.5f, 2.5f},
                                   {TimeMode::Unscaled, 0, 5},
                                   {TimeMode::Unscaled, 0.5f, 5}};
  for (const auto& c : cases) {
    // A fresh engine per case keeps the time scales apart; the tween made below has to run on this
    // one and not on the fixture's.
    engine::Engine e;
    engine::AnimationSystem a;
    e.AddSystem(&a);
    e.SetTimeScale(c.timeScale);
    float v = 0;
    bool done = false;
    Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 10, 1.0f)
        .SetTimeMode(c.mode)
        .OnComplete([&] { done = true; });
    for (int i = 0; i < 5; ++i) e.Frame(0.1f);
    EXPECT_NEAR(v, c.afterHalfSecond, 1e-3f) << "scale " << c.timeScale;
    // Twenty frames in all are 2 s, which at scale 0.5 just covers the one-second tween; at scale
    // 0 game time never gets there.
    for (int i = 0; i < 15; ++i) e.Frame(0.1f);
    EXPECT_EQ(done, c.timeScale >= 0.5f || c.mode == TimeMode::Unscaled);
  }
}

TEST_F(TweenWorld, CompletesOnTheFrameItReachesTheEndExactlyOnce) {
  int completions = 0;
  // OutBack overshoots on its way, which makes the exact comparison at the end meaningful.
  Move(10, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
  Frames(2);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 10) << "the exact end value whatever the easing";
  Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(animation.ActiveTweenCount(), 0u);
}

TEST_F(TweenWorld, DelayAndStartValueReadWhenTheTweenStarts) {
  Move(10, 1.0f).SetDelay(0.5f);
  value = 4;  // changed after creation, before the delay is over
  // These five frames are the delay; the next five are half the tween, from 4 towards 10, which
  // gives 7.
  Frames(5);
  EXPECT_EQ(value, 4);
  Frames(5);
  EXPECT_NEAR(value, 4 + 6 * 0.5f, 1e-3f);
}

TEST_F(TweenWorld, KillStopsWhereItIsOrJumpsToTheEnd) {
  bool done = false;
  Tween t = Move(10, 1.0f).OnComplete([&] { done = true; });
  Frames(3);
  t.Kill();
  Frames(10);
  EXPECT_NEAR(value, 3, 1e-3f);
  EXPECT_FALSE(done);
  EXPECT_FALSE(t.IsActive());

  // A fade restarted from where the stopped one left off, as the dimming layer does.
  Tween back = Move(0, 0.3f);
  // A third of the way from 3 to 0.
  Frames(1);
  EXPECT_NEAR(value, 2, 1e-3f);
  back.Kill(true);
  EXPECT_EQ(value, 0);
  t.Kill();  // a dead handle ignores calls
}

TEST_F(TweenWorld, SequenceRunsStepsIntervalsAndCallbacksInOrder) {
  std::vector<std::string> order;
  engine::Node node("Window");
  node.localScale = {1, 1, 1};
  Tween seq = Tweens::Sequence();
  seq.Append(Tweens::Scale(&node, {1.15f, 1.15f, 1}, 0.25f))
      .Append(Tweens::Scale(&node, {1, 1, 1}, 0.15f))
      .AppendInterval(0.1f)
      .AppendCallback([&] { order.push_back("callback"); })
      .OnComplete([&] { order.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
  engine.Frame(0.25f);
  EXPECT_NEAR(node.localScale.x, 1.15f, 1e-4f);
  // Half of the 0.15 s step, so halfway from 1.15 back to 1.
  engine.Frame(0.075f);
  EXPECT_NEAR(node.localScale.x, 1.075f, 1e-4f) << "the second step starts from the first's end";
  engine.Frame(0.075f);
  EXPECT_NEAR(node.localScale.x, 1.0f, 1e-4f);
  EXPECT_TRUE(order.empty()) << "the interval still runs";
  engine.Frame(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "complete"}));
}

TEST_F(TweenWorld, LongFramePlaysEveryStepOfASequenceInOneGo) {
  std::vector<float> seen;
  Tween seq = Tweens::Sequence();
  seq.Append(Move(5, 0.1f)).AppendCallback([&] { seen.push_back(value); }).Append(Move(8, 0.1f));
  // The steps take 0.2 s together, yet the callback must still see 5, between the two moves, and
  // not the final 8.
  engine.Frame(1.0f);
  EXPECT_EQ(seen, (std::vector<float>{5}));
  EXPECT_EQ(value, 8);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenWorld, DestroyedTargetEndsItsTweens) {
  engine::Node* node = engine.ActiveScene().CreateNode("Barrel");
  bool done = false;
  Tweens::LocalPosition(node, {0, 5, 0}, 1.0f).OnComplete([&] { done = true; });
  Frames(2);
  engine::Object::Destroy(node);
  Frames(20);  // the node is deleted at the end of the frame; the tween must not touch it
  EXPECT_FALSE(done);
  EXPECT_EQ(animation.ActiveTweenCount(), 0u);
}

TEST_F(TweenWorld, TweenCreatedInACallbackStartsWithTheNextUpdate) {
  Move(1, 0.1f).OnComplete([this] { Move(3, 0.2f); });
  Frames(1);
  EXPECT_EQ(value, 1);
  // Half of the new tween from 1 to 3. Had it also advanced in the frame that created it, value
  // would already have been 2 there and would be 3 here.
  Frames(1);
  EXPECT_NEAR(value, 2, 1e-3f);
}

TEST(Tweens, WithoutAnAnimationSystemNothingMovesAndTheCallIsLogged) {
  engine::Log::SetEchoToStderr(false);
  std::string logged;
  int id = engine::Log::AddCallback([&](engine::LogType, const std::string& m) { logged = m; });
  float v = 0;
  Tween t = Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 1, 1);
  EXPECT_FALSE(t.IsActive());
  t.OnComplete([] {}).Kill(true);
  EXPECT_EQ(v, 0);
  EXPECT_NE(logged.find("no animation system"), std::string::npos);
  // The callback refers to a local string, so it has to go before the test returns.
  engine::Log::RemoveCallback(id);
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
