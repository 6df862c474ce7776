/*
 * Checks how an event matches, removes and calls its subscribers. The handlers count their calls
 * or write to a list, and each test compares that record with what its deliveries should have
 * produced. Several tests change the subscriber list from inside a handler, so they fix what a
 * running delivery does with subscribers that are removed, destroyed or added before their turn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Listener {
  int calls = 0;
  engine::Event<int>* event = nullptr;
  void OnValue(int) { ++calls; }
  // Steps by 100, so a call landing here by mistake stands out from the single steps of OnValue.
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
  // Two equal subscriptions exist and one goes, so Invoke must leave a.calls at 1, not 2 or 0.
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
  // Lambdas cannot be compared, so the owner's address and this tag's address identify the
  // delegate. Remove can then pass a null callable and still match.
  static int tag;
  int hits = 0;
  event.Add(engine::Delegate<int>::Make(&hits, &tag, [&](int v) { hits += v; }));
  event.Remove(engine::Delegate<int>::Make(&hits, &tag, nullptr));
  event.Invoke(5);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(event.HasSubscribers());
}

// A window that leaves the event when it is destroyed, as scene objects do.
struct Window {
  engine::Event<int>& event;
  std::vector<std::string>& log;
  std::string name;
  std::unique_ptr<Window>* other = nullptr;  // what this one destroys when it hears the event
  Window(engine::Event<int>& e, std::vector<std::string>& l, std::string n)
      : event(e), log(l), name(std::move(n)) {
    event.Add(this, &Window::On);
  }
  // The window keeps the event by reference, so the event must outlive it. The tests declare the
  // event first, which destroys it last.
  ~Window() { event.Remove(this, &Window::On); }
  void On(int) {
    log.push_back(name);
    if (other != nullptr) other->reset();
  }
};

TEST(EventTest, AListenerDestroyedByAnEarlierOneIsNotCalled) {
  engine::Event<int> event;
  std::vector<std::string> log;
  auto first = std::make_unique<Window>(event, log, "first");
  auto second = std::make_unique<Window>(event, log, "second");
  auto third = std::make_unique<Window>(event, log, "third");
  // The first window empties this pointer during delivery, before the second has had its turn. On
  // the next Invoke the pointer is already null and the reset does nothing.
  first->other = &second;
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "first", "third"}));
}

TEST(EventTest, DeliveryKeepsItsSnapshotForAdditionsAndCopiesOfARemovedHandler) {
  engine::Event<int> event;
  Listener twice, late;
  std::vector<int> order;
  static int adderTag, removerTag, nestedTag;
  event.Add(engine::Delegate<int>::Make(&order, &adderTag, [&](int) {
    order.push_back(1);
    event.Add(&late, &Listener::OnValue);  // joins from the next delivery on
  }));
  event.Add(&twice, &Listener::OnValue);
  event.Add(engine::Delegate<int>::Make(&order, &removerTag, [&](int v) {
    order.push_back(2);
    // The last copy goes; the copy that already ran keeps its place.
    if (v == 1) event.Remove(&twice, &Listener::OnValue);
  }));
  event.Add(&twice, &Listener::OnValue);
  event.Invoke(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(twice.calls, 1) << "the removed copy was skipped";
  EXPECT_EQ(late.calls, 0);
  // The list is now adder, twice, remover, late. The adder subscribes late once more, but that
  // copy waits as well, so late.calls becomes 1, not 2.
  event.Invoke(2);
  EXPECT_EQ(twice.calls, 2);
  EXPECT_EQ(late.calls, 1);

  // A delivery inside a delivery: what the inner one removes stays removed for the outer one.
  engine::Event<int> nested;
  Listener victim;
  // Ends the recursion: the nested delivery finds it set and returns from the first handler.
  bool inner = false;
  nested.Add(engine::Delegate<int>::Make(&inner, &nestedTag, [&](int) {
    if (inner) return;
    inner = true;
    nested.Invoke(0);
  }));
  nested.Add(engine::Delegate<int>::Make(&victim, &removerTag,
                                         [&](int) { nested.Remove(&victim, &Listener::OnValue); }));
  nested.Add(&victim, &Listener::OnValue);
  nested.Invoke(1);
  EXPECT_EQ(victim.calls, 0);
}

}  // namespace
