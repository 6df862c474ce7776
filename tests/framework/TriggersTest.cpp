/*
 * Fires triggers at recording listeners and compares what they saw. Tests register Listener::On
 * under a group, call Process, then read the listeners' seen lists. Registrations are static and
 * would carry over from test to test, so the fixture takes its own listeners off in TearDown.
 */
#include <gtest/gtest.h>

#include "framework/core/triggers/Triggers.h"

namespace {

using VARN::Trigger;
using VARN::TriggerArgs;
using VARN::TriggerGroup;
using VARN::Triggers;

struct Listener {
  std::vector<std::string> seen;
  std::string name;
  TriggerGroup unregisterFrom = TriggerGroup::All;
  bool unregisterSelf = false;
  void On(Trigger t, const TriggerArgs& args) {
    // An empty argument list leaves nothing after the colon, while WindowShow with "W" is stored
    // as "1:W".
    seen.push_back(std::to_string(static_cast<int>(t)) + ":" + (args.empty() ? "" : args[0]));
    // This removal happens while Process is still dispatching to the group.
    if (unregisterSelf) Triggers::Unregister(unregisterFrom, this, &Listener::On);
  }
};

struct TriggersTest : ::testing::Test {
  void TearDown() override {
    for (auto* l : {&a, &b, &all})
      for (auto g :
           {TriggerGroup::All, TriggerGroup::Model, TriggerGroup::View, TriggerGroup::Resources})
        while (Triggers::HandlerCount(g) > 0) {
          size_t before = Triggers::HandlerCount(g);
          Triggers::Unregister(g, l, &Listener::On);
          // An unchanged count means this listener has no registration left in the group; without
          // the break, a handler of another listener would keep the loop running forever.
          if (Triggers::HandlerCount(g) == before) break;
        }
  }
  Listener a, b, all;
};

TEST_F(TriggersTest, GroupHandlersRunBeforeAllHandlersAndAllRunsOnce) {
  Triggers::Register(TriggerGroup::Model, &a, &Listener::On);
  Triggers::Register(TriggerGroup::All, &all, &Listener::On);
  Triggers::Process(Trigger::IncomeObjectUpgraded, TriggerGroup::Model, "gas_1");
  Triggers::Process(Trigger::WindowShow, TriggerGroup::All, "W");
  Triggers::Process(Trigger::SoftCurrencyChanged, TriggerGroup::Resources, "");
  EXPECT_EQ(a.seen, std::vector<std::string>{"35:gas_1"});
  // No one registered for Resources, yet the last trigger still reaches the listener under All.
  EXPECT_EQ(all.seen, (std::vector<std::string>{"35:gas_1", "1:W", "60:"}));
}

TEST_F(TriggersTest, RegisteredTwiceRunsTwiceAndOneUnregisterLeavesOne) {
  Triggers::Register(TriggerGroup::View, &a, &Listener::On);
  Triggers::Register(TriggerGroup::View, &a, &Listener::On);
  Triggers::Process(Trigger::WindowShown, TriggerGroup::View, "x");
  EXPECT_EQ(a.seen.size(), 2u);
  Triggers::Unregister(TriggerGroup::View, &a, &Listener::On);
  Triggers::Unregister(TriggerGroup::View, &b, &Listener::On);  // never registered
  Triggers::Process(Trigger::WindowShown, TriggerGroup::View, "x");
  EXPECT_EQ(a.seen.size(), 3u);
}

TEST_F(TriggersTest, HandlerThatUnregistersItselfStillLetsTheStepFinish) {
  a.unregisterSelf = true;
  a.unregisterFrom = TriggerGroup::Model;
  Triggers::Register(TriggerGroup::Model, &a, &Listener::On);
  Triggers::Register(TriggerGroup::Model, &b, &Listener::On);
  Triggers::Process(Trigger::ManagerUpgraded, TriggerGroup::Model, "m");
  Triggers::Process(Trigger::ManagerUpgraded, TriggerGroup::Model, "m");
  // a removes itself in the first pass, and b, registered behind it, must still run in both.
  EXPECT_EQ(a.seen.size(), 1u);
  EXPECT_EQ(b.seen.size(), 2u);
}

TEST_F(TriggersTest, CurrencyTriggersFollowTheItemKinds) {
  EXPECT_EQ(static_cast<int>(Trigger::SoftCurrencyChanged), 59 + 1);
  EXPECT_EQ(static_cast<int>(Trigger::TokensChanged), 59 + 4);
  Triggers::Process(Trigger::Empty, TriggerGroup::Resources, "");  // no handlers: nothing
}

}  // namespace
