/*
 * Parses input scripts, checks the messages for bad ones and plays good ones against the global
 * input state. The malformed cases run through one parameterised test, while the playback tests
 * use a helper that advances a frame counter and passes the script its time. A script's touches,
 * mouse and keys are read back from Input, and its focus changes and screenshots arrive through
 * the sink's callbacks. The last test bounds the length of a message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputScript.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::TouchPhase;

struct Malformed {
  const char* text;
  const char* expected;  // part of the message after "script line N: "
  int line;
};

class MalformedScript : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedScript, NamesTheLineAndTheProblem) {
  const Malformed& c = GetParam();
  std::string error;
  auto script = InputScript::Parse(c.text, "input script s.jsonl", &error);
  EXPECT_FALSE(script);
  // The message must open its location with the name given to Parse, which is how a reader finds
  // the file.
  EXPECT_NE(error.find("input script s.jsonl line " + std::to_string(c.line) + ": "),
            std::string::npos)
      << error;
  EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(
        Malformed{"{\"at\": 1, \"do\": \"tap\", \"pos\": [1, 2]}\n{oops", "not valid JSON", 2},
        Malformed{"# comment\n\n{\"do\": \"tap\", \"pos\": [1, 2]}", "\"at\"", 3},
        Malformed{"{\"at\": -1, \"do\": \"tap\", \"pos\": [1, 2]}", "negative", 1},
        Malformed{"{\"at\": 0, \"do\": \"jump\"}", "unknown action \"jump\"", 1},
        Malformed{"{\"at\": 0, \"do\": \"tap\"}", "needs \"pos\"", 1},
        Malformed{"{\"at\": 0, \"do\": \"tap\", \"pos\": [1]}", "[x, y]", 1},
        Malformed{"{\"at\": 0, \"do\": \"tap\", \"pos\": [1, 2], \"dur\": 1}", "\"dur\" is not", 1},
        Malformed{"{\"at\": 0, \"do\": \"drag\", \"from\": [0, 0], \"to\": [1, 1], "
                  "\"duration\": -2}",
                  "\"duration\"", 1},
        Malformed{"{\"at\": 0, \"do\": \"pinch\", \"center\": [0, 0], \"from\": 0, \"to\": 9, "
                  "\"duration\": 1}",
                  "\"from\" must be a positive number", 1},
        Malformed{"{\"at\": 0, \"do\": \"key\", \"key\": \"hyper\"}", "unknown key \"hyper\"", 1},
        Malformed{"{\"at\": 0, \"do\": \"screenshot\", \"file\": \"\"}", "\"file\"", 1},
        Malformed{"[1, 2]", "expected a JSON object", 1}));

TEST(InputScript, MissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/dir/play.jsonl", &error));
  EXPECT_NE(error.find("/nonexistent/dir/play.jsonl"), std::string::npos) << error;
}

// Steps a script frame by frame at 60 Hz, recording what the sink saw.
struct Replay {
  explicit Replay(const std::string& text) {
    std::string error;
    auto parsed = InputScript::Parse(text, "test", &error);
    EXPECT_TRUE(parsed) << error;
    // After a failed parse the script stays empty, so the frames still run and the failure
    // reported above is the one to read.
    if (parsed) script = std::move(*parsed);
    // The callbacks capture this, so a Replay must stay where it was built; a copy or move would
    // leave them pointing at the old object.
    sink.focus = [this](bool f) { focus.push_back(f); };
    sink.screenshot = [this](const std::string& file) { shots.push_back({frame, file}); };
    // Input is shared by the whole process, so anything held down by an earlier test has to be
    // cleared.
    Input::Reset();
  }
  // Runs one frame and returns nothing; read Input afterwards.
  void Frame() {
    // Comes before the script's step, so the changes of the last frame are closed before new ones
    // arrive. The other way round, a press could be gone before the test reads it.
    Input::BeginFrame();
    script.Step(frame / 60.0, sink);
    // Counted after the step, so a screenshot records the index of the frame that took it, while a
    // test reading frame afterwards must subtract 1.
    ++frame;
  }
  InputScript script;
  InputScript::Sink sink;
  std::vector<bool> focus;
  std::vector<std::pair<int, std::string>> shots;
  int frame = 0;
};

TEST(InputScript, TapIsDownForOneFrameOnTheMouseAndTheFirstFinger) {
  Replay r(R"({"at": 0.05, "do": "tap", "pos": [100, 200]})");
  for (int i = 0; i < 3; ++i) r.Frame();  // times 0, 1/60, 2/60 < 0.05
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // 3 / 60.0 and 0.05 round to the same double, so the action is due in this frame and not one
  // later.
  r.Frame();  // 3/60 = 0.05
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 200));
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  r.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The lifted finger is still listed for this one frame, so code that polls can see the end. The
  // next frame drops it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  r.Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(r.script.Finished());
}

TEST(InputScript, DragMovesWithDeltasThatAddUpAndReleasesAtTheEnd) {
  Replay r(R"({"at": 0, "do": "drag", "from": [0, 500], "to": [0, 200], "duration": 0.5})");
  glm::vec2 travelled(0.0f);
  bool released = false;
  for (int i = 0; i < 60 && !released; ++i) {
    r.Frame();
    if (Input::TouchCount() == 0) continue;
    engine::Touch t = Input::GetTouch(0);
    // Includes the movement of the release frame. The sum has to be 200 - 500 = -300, so a step
    // lost at either end would show.
    travelled += t.deltaPosition;
    released = t.phase == TouchPhase::Ended;
    if (!released) {
      EXPECT_TRUE(Input::GetMouseButton(0)) << "held while dragging, frame " << i;
    }
  }
  EXPECT_TRUE(released);
  EXPECT_EQ(Input::PointerPosition(), glm::vec2(0, 200));
  EXPECT_NEAR(travelled.y, -300.0f, 1e-3f);
  // Frame 0 starts the drag and frame 30 is the first at 0.5 s, which makes 31 frames run by then.
  EXPECT_GE(r.frame, 31) << "half a second of frames before the release";
}

TEST(InputScript, PinchSpreadsTwoFingersAndNeverTouchesTheMouse) {
  Replay r(
      R"({"at": 0.1, "do": "pinch", "center": [270, 480], "from": 100, "to": 300, "duration": 0.5})");
  float scale = 1.0f;
  int pinchFrames = 0;
  for (int i = 0; i < 60; ++i) {
    r.Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    if (auto pinch = Input::GetPinch()) {
      // Each frame gives the ratio to the spacing of the frame before. Their product collapses to
      // last over first, 300 / 100 = 3, however the steps are divided.
      scale *= pinch->Scale();
      ++pinchFrames;
      EXPECT_NEAR(pinch->center.x, 270, 1e-3f);
    }
  }
  EXPECT_NEAR(scale, 3.0f, 1e-3f) << "the fingers' spacing went from 100 to 300";
  EXPECT_GE(pinchFrames, 30);
  EXPECT_EQ(Input::TouchCount(), 0) << "both fingers lifted";
}

TEST(InputScript, KeysFocusAndScreenshotsHappenAtTheirTimesInTimeOrder) {
  // The latest action is listed first, so playing the lines in file order would fail. At 60 frames
  // a second the times 0.1, 0.3 and 0.5 fall on frames 6, 18 and 30.
  Replay r(R"({"at": 0.5, "do": "screenshot", "file": "late.png"}
{"at": 0.1, "do": "focus_lost"}
{"at": 0.2, "do": "focus_regained"}
{"at": 0.3, "do": "key", "key": "escape"}
{"at": 0.1, "do": "screenshot", "file": "early.png"})");
  bool escapeSeen = false;
  for (int i = 0; i < 40; ++i) {
    r.Frame();
    if (Input::GetKeyDown(engine::KeyCode::Escape)) {
      EXPECT_EQ(r.frame - 1, 18);
      escapeSeen = true;
    }
  }
  EXPECT_TRUE(escapeSeen);
  EXPECT_EQ(r.focus, (std::vector<bool>{false, true}));
  ASSERT_EQ(r.shots.size(), 2u);
  EXPECT_EQ(r.shots[0], (std::pair<int, std::string>{6, "early.png"}));
  EXPECT_EQ(r.shots[1], (std::pair<int, std::string>{30, "late.png"}));
}

}  // namespace

namespace {

// A problem that quotes the line's own text (an action name, a key) is cut, so a damaged file
// of one huge line cannot flood the log with it.
TEST(InputScript, AProblemQuotingAHugeLineIsCut) {
  const std::string huge(5'000'000, 'x');
  // One line quotes the huge text as an action and the other as a key, since both problems repeat
  // what the script said.
  for (const std::string& line : {R"({"at": 1, "do": ")" + huge + "\"}",
                                  R"({"at": 1, "do": "key", "key": ")" + huge + "\"}"}) {
    std::string error;
    EXPECT_FALSE(engine::InputScript::Parse(line + "\n", "input script s.jsonl", &error));
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("input script s.jsonl line 1: ", 0), 0u);
    EXPECT_LT(error.size(), 400u);
    EXPECT_NE(error.find("more bytes"), std::string::npos) << "says that it was cut";
  }
}

}  // namespace
