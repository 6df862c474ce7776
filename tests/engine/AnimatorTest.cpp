/*
 * Runs Animators through whole engine frames and checks which events fire, how nodes are posed and
 * which state is current. The fixture registers the event functions once per suite, then provides
 * the clips and the controller from JSON text before each test, so a state such as "Show" leads by
 * path to its clip. Animators built by Make share their node with an EventLog, which records the
 * functions the clips call and the frame of each call. The last test stands apart: it reads faulty
 * clip JSON and looks for the field's path in the error.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Operations.h"
#include "engine/assets/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRegistration.h"
#include "tests/engine/UiTestSupport.h"

namespace {

using engine::Animator;
using engine::Node;

// Records the animation events that reach it, with the frame they arrived in.
class EventLog : public engine::Component {
 public:
  // Function name and frame number, in order of arrival, so one comparison checks both sequence
  // and timing.
  std::vector<std::pair<std::string, uint64_t>> seen;
  // State that End() starts; while it is empty, End() only records itself.
  std::string playOnEnd;
  void Begin() { Note("Begin"); }
  void Mid() { Note("Mid"); }
  void End() {
    Note("End");
    // Play runs while the animator is still delivering the event. The Animator is looked up on
    // this node, so the two components have to share one.
    if (!playOnEnd.empty()) GetNode()->GetComponent<Animator>()->Play(playOnEnd);
  }
  void Tag(const std::string& tag) { Note("Tag:" + tag); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& s : seen) names.push_back(s.first);
    return names;
  }

 private:
  void Note(const std::string& name) { seen.emplace_back(name, GetEngine()->Time().frameCount); }
};

template <class T>
void Provide(const std::string& path, const char* json) {
  auto asset = std::make_shared<T>();
  engine::JsonReader reader(engine::ReadMode::Strict);
  // ASSERT_TRUE leaves only this function, so after a failed read the asset is not provided, yet
  // SetUp goes on to the next one.
  ASSERT_TRUE(reader.Read(engine::Json::parse(json), *asset, "")) << path << ": " << reader.Error();
  engine::Resources::Provide<T>(path, asset);
}

class AnimatorWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The names have to match the "function" values in the clips below. Tag is the one that takes
    // a parameter, filled from the event's "argument".
    engine::Operations::Register<EventLog>("Begin", &EventLog::Begin);
    engine::Operations::Register<EventLog>("Mid", &EventLog::Mid);
    engine::Operations::Register<EventLog>("End", &EventLog::End);
    engine::Operations::Register<EventLog, const std::string&>("Tag", &EventLog::Tag);
  }
  void SetUp() override {
    // The first number of a key is its time and the rest are the values, so scale runs from (0, 0,
    // 1) to (2, 2, 1). Begin and End sit exactly on the clip's two ends.
    Provide<engine::AnimationClip>("Test/Timed", R"({"length": 1,
      "curves": [{"property": "scale", "keys": [[0, 0, 0, 1], [1, 2, 2, 1]]}],
      "events": [{"time": 0, "function": "Begin"}, {"time": 0.5, "function": "Mid"},
                 {"time": 1, "function": "End"}]})");
    Provide<engine::AnimationClip>("Test/Loop", R"({"length": 0.5, "loop": true,
      "events": [{"time": 0.25, "function": "Tag", "argument": "tick"}]})");
    Provide<engine::AnimationClip>("Test/Pose", R"({"length": 1, "curves": [
      {"property": "position", "keys": [[0, 0, 0, 0], [1, 100, 200, 0]]},
      {"property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"path": "Child", "property": "color", "keys": [[0, 1, 1, 1, 1], [1, 0, 0, 0, 1]]},
      {"path": "Child", "property": "active", "interpolation": "step", "keys": [[0, 1], [0.5, 0]]}]})");
    // A condition without a mode holds while its bool or trigger is set. Show returns to Idle by
    // exit time alone, with no condition. "Missing" names a clip that is left unprovided on
    // purpose.
    Provide<engine::AnimatorController>("Test/Controller", R"({"defaultState": "Idle",
      "parameters": [{"name": "Moving", "type": "bool"}, {"name": "Direction", "type": "int"},
                     {"name": "Hide", "type": "trigger"}],
      "states": [{"name": "Idle"}, {"name": "Show", "clip": "Test/Timed"},
                 {"name": "Loop", "clip": "Test/Loop"}, {"name": "Pose", "clip": "Test/Pose"},
                 {"name": "Drive"}, {"name": "Left"}, {"name": "Hidden"}, {"name": "Missing",
                  "clip": "Test/NoSuchClip"}],
      "transitions": [{"from": "Any", "to": "Hidden", "conditions": [{"parameter": "Hide"}]},
                      {"from": "Idle", "to": "Drive", "conditions": [{"parameter": "Moving"}]},
                      {"from": "Drive", "to": "Idle",
                       "conditions": [{"parameter": "Moving", "mode": "IfNot"}]},
                      {"from": "Idle", "to": "Left",
                       "conditions": [{"parameter": "Direction", "mode": "Equals", "value": 3}]},
                      {"from": "Show", "to": "Idle", "exitTime": 1}]})");
  }
  // Also points node and events at the new objects, so a second call in one test would leave them
  // on the later animator.
  Animator* Make(engine::TimeMode mode = engine::TimeMode::Game) {
    node = world.engine.ActiveScene().CreateNode("Animated");
    events = node->AddComponent<EventLog>();
    auto* animator = node->AddComponent<Animator>();
    animator->controller = "Test/Controller";
    animator->updateMode = mode;
    return animator;
  }
  UiWorld world;
  Node* node = nullptr;
  EventLog* events = nullptr;
};

TEST_F(AnimatorWorld, EventsFireOnTheFrameTheirTimeIsReachedOnTheAnimatorsClock) {
  struct Case {
    engine::TimeMode mode;
    float timeScale;
    // With the game clock stopped, Begin at time 0 is still reached in frame 1, but Mid and End
    // are not. Unscaled mode ignores the scale and matches the first row.
    std::vector<std::pair<std::string, uint64_t>> expected;
  };
  // Frames of 0.1 s; Play is called before frame 1. At half speed the clip takes 20 frames.
  const std::vector<Case> cases = {
      {engine::TimeMode::Game, 1, {{"Begin", 1}, {"Mid", 5}, {"End", 10}}},
      {engine::TimeMode::Game, 0.5f, {{"Begin", 1}, {"Mid", 10}, {"End", 20}}},
      {engine::TimeMode::Game, 0, {{"Begin", 1}}},
      {engine::TimeMode::Unscaled, 0, {{"Begin", 1}, {"Mid", 5}, {"End", 10}}},
  };
  for (const auto& c : cases) {
    // A new world for each case starts the frame count over and keeps one case's time scale out of
    // the next.
    UiWorld w;
    Node* n = w.engine.ActiveScene().CreateNode("N");
    auto* log = n->AddComponent<EventLog>();
    auto* animator = n->AddComponent<Animator>();
    animator->controller = "Test/Controller";
    animator->updateMode = c.mode;
    w.engine.SetTimeScale(c.timeScale);
    animator->Play("Show");
    // At half speed frame 10 brings the clip to 10 * 0.1 * 0.5 = 0.5 s, where Mid fires. The 25
    // frames outlast the slowest case, so an event fired twice would show up as well.
    for (int i = 0; i < 25; ++i) w.Frame(0.1f);
    EXPECT_EQ(log->seen, c.expected) << "scale " << c.timeScale;
  }
}

TEST_F(AnimatorWorld, KeysPoseTheNodeAndItsChildren) {
  auto* animator = Make();
  Node* child = node->CreateChild("Child");
  child->AddComponent<engine::RectTransform>();
  auto* image = child->AddComponent<engine::Image>();
  auto* rect = node->AddComponent<engine::RectTransform>();
  auto* group = node->AddComponent<engine::CanvasGroup>();
  animator->Play("Pose");
  // A quarter of the way through, linear keys give 100 * 0.25 = 25 and 200 * 0.25 = 50, and red
  // falls from 1 to 0.75. The step curve holds its first value until the key at 0.5.
  world.Frame(0.25f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 25) << "a UI node moves by its anchored position";
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 50);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_FLOAT_EQ(image->color.r, 0.75f);
  EXPECT_TRUE(child->IsActiveSelf());
  world.Frame(0.5f);
  EXPECT_FALSE(child->IsActiveSelf()) << "a step key switches the child off at 0.5";
}

TEST_F(AnimatorWorld, LoopingClipFiresItsEventEveryCycle) {
  auto* animator = Make();
  animator->Play("Loop");
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);  // 1 s: two cycles of 0.5 s
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"Tag:tick", "Tag:tick"}));
  world.Frame(1.0f);  // one long frame crosses two more
  // The event sits 0.25 s into each cycle: at 0.25 and 0.75 s in the short frames, then at 1.25
  // and 1.75 s inside the long one.
  EXPECT_EQ(events->seen.size(), 4u);
}

TEST_F(AnimatorWorld, ParametersMoveBetweenStates) {
  auto* animator = Make();
  // Without a Play call, the first frame enters the controller's default state.
  world.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetBool("Moving", true);
  world.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Drive");
  animator->SetBool("Moving", false);
  world.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  // Equals compares with 3, so 2 has to leave the state alone.
  animator->SetInteger("Direction", 2);
  world.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetInteger("Direction", 3);
  world.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Left");
  // Left has no transitions of its own; the one from Any is what leads out of it.
  animator->SetTrigger("Hide");
  world.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
  world.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Hidden") << "the trigger was used up";
}

TEST_F(AnimatorWorld, ExitTimeLeavesAStateOnceItHasPlayed) {
  auto* animator = Make();
  animator->Play("Show");
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  // The tenth frame brings the clip to its end, which is exit time 1, and Show is still current.
  // The transition is taken on the frame after.
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  world.Frame(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorWorld, AnEventThatPlaysAnotherStateEndsTheOldStatesEvents) {
  auto* animator = Make();
  events->playOnEnd = "Loop";
  animator->Play("Show");
  world.Frame(2.0f);  // Begin, Mid and End in one frame, then the loop starts
  // The frame runs a full second past the end of Show. That remainder must not be played into
  // Loop, whose event at 0.25 s would add a tick to this list.
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"Begin", "Mid", "End"}));
  EXPECT_EQ(animator->CurrentStateName(), "Loop");
  world.Frame(0.3f);
  EXPECT_EQ(events->Names().back(), "Tag:tick");
}

TEST_F(AnimatorWorld, MissingAssetsAreNamedAndTheGameKeepsRunning) {
  auto* animator = Make();
  animator->Play("Missing");
  world.Frame();
  EXPECT_TRUE(world.Logged("Test/NoSuchClip")) << "the missing clip is named";
  animator->Play("NoSuchState");
  // No frame runs in between: Play itself reports an unknown state.
  EXPECT_TRUE(world.Logged("NoSuchState"));

  Node* other = world.engine.ActiveScene().CreateNode("Other");
  auto* broken = other->AddComponent<Animator>();
  broken->controller = "Animations/NoSuchController";
  for (int i = 0; i < 3; ++i) world.Frame();
  EXPECT_TRUE(world.Logged("Animations/NoSuchController"));
  // Counts every line in the log, so the first animator, still running in this world, must stay
  // quiet during the next three frames too.
  size_t lines = world.log.size();
  for (int i = 0; i < 3; ++i) world.Frame();
  EXPECT_EQ(world.log.size(), lines) << "reported once, not every frame";
  EXPECT_EQ(broken->CurrentStateName(), "");
}

TEST(AnimationClip, ContentErrorsNameTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each clip breaks one rule: length is required, the property must be known, a scale key needs
  // its full set of values, key times must not go backwards, an event must lie within the length,
  // and strict reading refuses unknown fields.
  const std::vector<Case> cases = {
      {R"({"curves": []})", "length"},
      {R"({"length": 1, "curves": [{"property": "wobble", "keys": [[0, 1]]}]})",
       "curves[0].property"},
      {R"({"length": 1, "curves": [{"property": "scale", "keys": [[0, 1]]}]})",
       "curves[0].keys[0]"},
      {R"({"length": 1, "curves": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]})",
       "curves[0].keys[1]"},
      {R"({"length": 1, "events": [{"time": 2, "function": "End"}]})", "events[0].time"},
      {R"({"length": 1, "speed": 2})", "speed"},
  };
  engine::RegisterUiComponents();
  for (const auto& c : cases) {
    engine::AnimationClip clip;
    engine::JsonReader reader(engine::ReadMode::Strict);
    EXPECT_FALSE(reader.Read(engine::Json::parse(c.json), clip, ""));
    // Only the field's path is looked for, so the rest of the message can be reworded freely.
    EXPECT_NE(reader.Error().find(c.field), std::string::npos) << reader.Error();
  }
}

}  // namespace
