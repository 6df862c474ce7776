/*
 * Checks a countdown label and a fill bar against events registered with the time manager. Each
 * test registers an event, or deliberately skips that, then binds the view by id and moves
 * simulated time with the test world's steps. Results are read from the label text, the node's
 * active flag, the bar's fill amount and the values passed to the owner's callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/time/ITimeManager.h"
#include "game/windows/SliderWithTimerView.h"
#include "game/windows/TimerView.h"
#include "support/TestWorld.h"

namespace {

VARN::ITimeManager& Timers() { return *VARN::Varn::Core()->Time(); }

class TimerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = world.engine.ActiveScene().CreateNode("Timer");
    label = node->AddComponent<engine::Text>();
    label->text = "--:--";
    view = node->AddComponent<FENK::TimerView>();
    view->_timer = label;
    world.Step();
  }
  // Each value the view reports lands in `seen`, in order, so tests can check both the last one
  // and whether reports have stopped.
  FENK::TimerView* Start(const char* id) {
    view->Initialize(id, [this](int64_t left) { seen.push_back(left); });
    return view;
  }

  TestWorld world;
  engine::Node* node = nullptr;
  engine::Text* label = nullptr;
  FENK::TimerView* view = nullptr;
  std::vector<int64_t> seen;
};

TEST_F(TimerViewTest, CountsDownEachTickThenHidesWhenTheEventIsGone) {
  ASSERT_TRUE(Timers().RegisterEvent("boost", 75, false, false));
  Start("boost");
  EXPECT_EQ(label->text, "01:15") << "the time left shows at once, not a period later";
  world.StepSeconds(2.0);
  EXPECT_EQ(label->text, "01:13");
  EXPECT_TRUE(node->IsActiveSelf());

  Timers().UnRegisterEvent("boost", true);
  world.StepSeconds(1.0);
  EXPECT_FALSE(node->IsActiveSelf()) << "a finished countdown leaves the screen";
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), -1) << "the owner hears that the event is gone";
  const size_t heard = seen.size();
  world.StepSeconds(3.0);
  EXPECT_EQ(seen.size(), heard) << "a hidden view no longer ticks";
}

TEST_F(TimerViewTest, ShownAgainItPicksUpTheTimeLeftAtOnce) {
  ASSERT_TRUE(Timers().RegisterEvent("chest", 600, false, false));
  Start("chest");
  // The event keeps running while the node is hidden: 600 s minus 5 s leaves 595 s, shown as 09:55
  // once it is active again.
  node->SetActive(false);
  world.StepSeconds(5.0);
  const size_t heard = seen.size();
  EXPECT_EQ(label->text, "10:00") << "hidden, it stopped listening";
  node->SetActive(true);
  world.Step();
  EXPECT_EQ(label->text, "09:55");
  EXPECT_GT(seen.size(), heard);
}

TEST_F(TimerViewTest, UnknownEventHidesTheViewAndReportsMinusOne) {
  // No step follows, so hiding and the single -1 must both happen inside Initialize; the label
  // keeps its placeholder from SetUp.
  Start("never_registered");
  EXPECT_FALSE(node->IsActiveSelf());
  EXPECT_EQ(seen, std::vector<int64_t>{-1});
  EXPECT_EQ(label->text, "--:--");
}

TEST(SliderWithTimerViewTest, TheBarShowsTheShareOfTimeLeftAndFollowsTheTicks) {
  TestWorld world;
  ASSERT_TRUE(Timers().RegisterEvent("delivery", 100, false, false));
  // Time passes before the bar is bound, so the first fill must come from the time left: 75 of 100
  // s is 0.75.
  world.StepSeconds(25.0);
  engine::Node* bar = world.engine.ActiveScene().CreateNode("Bar");
  auto* filler = bar->AddComponent<engine::Image>();
  auto* timer = bar->AddComponent<FENK::TimerView>();
  auto* slider = bar->AddComponent<FENK::SliderWithTimerView>();
  slider->_filler = filler;
  slider->_timer = timer;
  slider->_animated = false;
  world.Step();

  slider->Initialize("delivery", 100);
  EXPECT_FLOAT_EQ(filler->fillAmount, 0.75f);
  world.StepSeconds(50.0);
  // 25 s are left of 100. One second is 0.01 of the bar, so the tolerance allows the fill to lag
  // by one tick.
  EXPECT_NEAR(filler->fillAmount, 0.25f, 0.011f);

  // A bar that shows what is spent rather than what is left fills up instead.
  slider->_increasing = false;
  // 20 s are left, so the inverted bar shows 1 - 0.20 = 0.80. The flag is changed after Initialize
  // and has to take effect on a later tick.
  world.StepSeconds(5.0);
  EXPECT_NEAR(filler->fillAmount, 0.80f, 0.011f);
}

}  // namespace
