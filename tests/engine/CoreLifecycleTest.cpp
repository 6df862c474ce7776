/*
 * Steps an Engine frame by frame and checks when components are woken, started, updated, disabled
 * and destroyed, and how time scale, sibling order and scene replacement behave. Probe components
 * append "id.call" to the list behind g_calls, which the fixture points at its own vector for the
 * length of a test. Many checks depend on where a frame falls, because Start, Update and the end
 * of a destruction happen inside Engine::Frame, while Awake and OnEnable can arrive straight from
 * AddComponent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

// Null outside a running test, and Note then drops the call.
std::vector<std::string>* g_calls = nullptr;

class Probe : public engine::Component {
 public:
  explicit Probe(std::string id = "p", int order = 0) : _id(std::move(id)), _order(order) {}
  int ExecutionOrder() const override { return _order; }
  int updates = 0;
  int fixedSteps = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update(const engine::FrameTime&) override {
    ++updates;
    // Only the first update is logged, so the expected lists do not depend on the number of
    // frames; the counter holds the rest.
    if (updates == 1) Note("Update");
  }
  void FixedUpdate(const engine::FrameTime&) override { ++fixedSteps; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& what) {
    if (g_calls) g_calls->push_back(_id + "." + what);
  }
  std::string _id;
  int _order;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  // Runs before the fixture's members are destroyed, so calls made while the engine shuts down are
  // not recorded.
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  engine::Engine engine;
};

TEST_F(LifecycleTest, CallsArriveInOrderAndStartPrecedesFirstUpdate) {
  engine::Node* node = engine.ActiveScene().CreateNode("n");
  node->AddComponent<Probe>("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
  node->SetActive(false);
  node->SetActive(true);
  engine::Object::Destroy(node);
  // The off and on again added OnDisable and OnEnable, so a last entry of OnEnable shows that
  // Destroy has not called anything yet.
  EXPECT_EQ(calls.back(), "a.OnEnable") << "destruction waits for the end of the frame";
  engine.Frame(1.0f / 60);
  EXPECT_EQ(calls[calls.size() - 2], "a.OnDisable");
  EXPECT_EQ(calls.back(), "a.OnDestroy");
  EXPECT_EQ(engine.ActiveScene().Root()->ChildCount(), 0u);
}

TEST_F(LifecycleTest, InactiveNodeWakesOnlyWhenActivated) {
  engine::Node* parent = engine.ActiveScene().CreateNode("parent");
  // Switched off before the child exists, so even Awake is held back until the parent is
  // activated.
  parent->SetActive(false);
  auto* probe = parent->CreateChild("child")->AddComponent<Probe>("c");
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentStartsOnTheFrameAfterItIsEnabled) {
  auto* probe = engine.ActiveScene().CreateNode("n")->AddComponent<Probe>("d");
  // Disabled before its first frame, the component must go through two frames without Start.
  probe->SetEnabled(false);
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(probe->updates, 0);
  EXPECT_FALSE(probe->HasStarted());
  probe->SetEnabled(true);
  // Start and the first Update both happen within this one frame.
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(probe->HasStarted());
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(LifecycleTest, ExecutionOrderDecidesStartOrder) {
  engine::Node* node = engine.ActiveScene().CreateNode("n");
  node->AddComponent<Probe>("late", 10);
  node->AddComponent<Probe>("early", -10);
  // Removes the Awake and OnEnable entries, which come in order of creation, so the list begins
  // with the Start calls.
  calls.clear();
  engine.Frame(1.0f / 60);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "early.Start");
  // The second entry is a Start and not early.Update: both components start before either one
  // updates.
  EXPECT_EQ(calls[1], "late.Start");
}

TEST_F(LifecycleTest, RefReadsEmptyOnceDestroyed) {
  engine::Node* node = engine.ActiveScene().CreateNode("n");
  auto* probe = node->AddComponent<Probe>();
  engine::Ref<Probe> ref(probe);
  engine::Ref<engine::Node> nodeRef(node);
  EXPECT_TRUE(ref);
  engine::Object::Destroy(node);
  // No frame has run since Destroy, so the reference must not wait for the actual removal.
  EXPECT_FALSE(ref) << "a destroyed object reads empty at once";
  EXPECT_FALSE(nodeRef);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAChildAndItsParentInOneFrameIsSafe) {
  engine::Node* parent = engine.ActiveScene().CreateNode("parent");
  engine::Node* child = parent->CreateChild("child");
  child->AddComponent<Probe>("c");
  engine::Object::Destroy(child);
  engine::Object::Destroy(parent);
  // The child is now due for destruction by itself and through its parent, and the parent has been
  // asked for twice; OnDestroy must still come once.
  engine::Object::Destroy(parent);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDestroy"), 1);
}

TEST_F(LifecycleTest, FixedStepRunsAtFiftyHertzOfGameTime) {
  auto* probe = engine.ActiveScene().CreateNode("n")->AddComponent<Probe>();
  // A frame of zero length runs Start without moving the clock, so the 60 frames that follow cover
  // one second, or 50 steps of 0.02 s.
  engine.Frame(0);  // starts
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(probe->fixedSteps, 50);
  engine.SetTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(probe->fixedSteps, 50) << "a paused game takes no fixed steps";
}

TEST_F(LifecycleTest, TimeScaleSlowsGameTimeButNotUnscaledTime) {
  engine.SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  // The tolerance absorbs the rounding from adding 1/60 sixty times.
  EXPECT_NEAR(engine.Time().time, 0.5, 1e-4);
  EXPECT_NEAR(engine.Time().unscaledTime, 1.0, 1e-4);
}

TEST_F(LifecycleTest, SiblingOrderCanBeChanged) {
  engine::Node* root = engine.ActiveScene().CreateNode("root");
  engine::Node* a = root->CreateChild("a");
  root->CreateChild("b");
  root->CreateChild("c");
  // The order goes from a, b, c to b, c, a, and the next move makes it b, a, c.
  a->SetAsLastSibling();
  EXPECT_EQ(root->Child(2), a);
  a->SetSiblingIndex(1);
  EXPECT_EQ(root->Child(1)->Name(), "a");
  EXPECT_EQ(root->Find("a"), a);
  EXPECT_EQ(a->PathFrom(root), "a");
}

TEST_F(LifecycleTest, PersistentNodesSurviveSceneReplacement) {
  engine::Node* keep = engine.ActiveScene().CreateNode("keep");
  keep->AddComponent<Probe>("k");
  engine.ActiveScene().CreateNode("drop")->AddComponent<Probe>("d");
  // Has to come before the replacement, which destroys whatever the old scene still holds.
  engine.DontDestroyOnLoad(keep);
  engine.ReplaceActiveScene(std::make_unique<engine::Scene>(&engine, "Next"));
  engine.Frame(1.0f / 60);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "d.OnDestroy"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "k.OnDestroy"), calls.end());
  // The same node object is found in the persistent scene, not a copy.
  EXPECT_EQ(engine.PersistentScene().Find("keep"), keep);
}

}  // namespace

namespace {

// A component is filed under its execution order; one with a non-zero order must leave that
// file when it is freed, or the frame walks a freed component (and a new component built in
// its memory runs twice a frame).
TEST_F(LifecycleTest, ADestroyedComponentWithAnExecutionOrderIsNeverUpdatedAgain) {
  // One order on each side of the default of zero.
  for (int order : {-50, 50}) {
    engine::Node* first = engine.ActiveScene().CreateNode("first");
    first->AddComponent<Probe>("gone", order);
    engine.Frame(1.0f / 60);
    engine::Object::Destroy(first);
    // The node is destroyed during this frame, before the second component is created with the
    // same order.
    engine.Frame(1.0f / 60);
    engine::Node* second = engine.ActiveScene().CreateNode("second");
    auto* probe = second->AddComponent<Probe>("kept", order);
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
    // A stale entry that now pointed at the new component would make this 10.
    EXPECT_EQ(probe->updates, 5) << "order " << order;
    // Clears the scene, so the second order starts without leftovers from the first.
    engine::Object::Destroy(second);
    engine.Frame(1.0f / 60);
  }
}

}  // namespace
