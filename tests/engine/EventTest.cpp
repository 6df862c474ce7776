#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {

struct Listener {
  int calls = 0;
  engine::Event<int>* event = nullptr;
  void OnValue(int) { ++calls; }
  void Other(int) { calls += 100; }
  void RemoveSelf(int) {
    ++calls;
    event->Remove(this, &Listener::RemoveSelf);
  }
};

TEST(EventTest, SameOwnerAndOperationRemovesOneOccurrence) {
  engine::Event<int> event;
  Listener a, b;
  event.Add(&a, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  event.Remove(&a, &Listener::OnValue);
  event.Remove(&a, &Listener::Other);  // never added: nothing happens
  event.Invoke(1);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
}

TEST(EventTest, HandlerRemovingItselfStillLetsTheOthersRun) {
  engine::Event<int> event;
  Listener a, b;
  a.event = &event;
  event.Add(&a, &Listener::RemoveSelf);
  event.Add(&b, &Listener::OnValue);
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 2);
}

TEST(EventTest, LambdaDelegatesCompareByOwnerAndTag) {
  engine::Event<int> event;
  static int tag;
  int hits = 0;
  event.Add(engine::Delegate<int>::Make(&hits, &tag, [&](int v) { hits += v; }));
  event.Remove(engine::Delegate<int>::Make(&hits, &tag, nullptr));
  event.Invoke(5);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
