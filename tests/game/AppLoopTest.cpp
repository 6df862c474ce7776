/*
 * Runs the complete engine loop without a window and checks the outcome from outside: exit code,
 * camera, log and screenshot files. Each test fills in LoopOptions, calls RunLoop, which returns
 * when the run is over, and then inspects the engine it still owns. The quit flag belongs to the
 * whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/devscenes/demo/WorldDemo.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    FENK::RegisterWorldDemoScene();
    engine::Application::ResetQuit();
    // The process id and test name keep parallel runs out of each other's files; removing the
    // directory first clears leftovers from a process that had the same id.
    dir = fs::temp_directory_path() /
          ("fuelhub-loop-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    engine::Application::ResetQuit();
    fs::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  engine::LoopOptions Options(double seconds) {
    engine::LoopOptions o;
    o.headless = true;
    o.seconds = seconds;
    o.scene = "WorldDemo";
    return o;
  }
  fs::path dir;
};

TEST_F(HeadlessRun, PinchZoomsTheWorldCameraAndScreenshotsAreWritten) {
  engine::Engine engine;
  // The pinch runs from 0.2 to 0.7 s and the scripted screenshot comes at 1.0 s, so both fit
  // before the end at 1.5 s.
  auto options = Options(1.5);
  options.screenshot = (dir / "last.png").string();
  std::string shot = (dir / "mid.png").string();
  options.script = Write("play.jsonl", R"(# zoom in on the refinery
{"at": 0.2, "do": "pinch", "center": [270, 480], "from": 120, "to": 300, "duration": 0.5}
{"at": 1.0, "do": "screenshot", "file": ")" +
                                           shot + R"("}
)");
  EXPECT_EQ(engine::RunLoop(engine, options), 0);
  auto* camera = engine.FindComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const float before = 13.0f;  // the demo's starting size
  // 13 * 120 / 300 = 5.2: spreading the fingers shrinks the orthographic size by the same ratio.
  EXPECT_NEAR(camera->orthographicSize, before * 120 / 300, 0.2f)
      << "the pinch's 2.5x spread zoomed in 2.5x";
  EXPECT_GT(fs::file_size(dir / "last.png"), 10000u);
  EXPECT_GT(fs::file_size(shot), 10000u);
}

TEST_F(HeadlessRun, MalformedScriptIsReportedAndTheGameRunsWithoutIt) {
  LogCapture log;
  engine::Engine engine;
  auto options = Options(0.25);
  options.script = Write("bad.jsonl",
                         "{\"at\": 0.1, \"do\": \"tap\", \"pos\": [1, 2]}\n"
                         "{\"at\": 0.2, \"do\": \"tap\", \"pos\": \"middle\"}\n");
  options.screenshot = (dir / "last.png").string();
  EXPECT_EQ(engine::RunLoop(engine, options), 0);
  EXPECT_EQ(log.Count("bad.jsonl line 2: \"pos\" must be [x, y]"), 1);
  EXPECT_TRUE(fs::exists(dir / "last.png")) << "the run went on";
  EXPECT_GE(engine.Time().time, 0.25 - 1e-6);
}

TEST_F(HeadlessRun, UnknownSceneIsNamed) {
  LogCapture log;
  engine::Engine engine;
  auto options = Options(0.05);
  options.scene = "NoSuchScene";
  engine::RunLoop(engine, options);
  EXPECT_GE(log.Count("NoSuchScene"), 1);
}

// A terminal closed under the game sends SIGHUP: the game must leave through its exit request
// (which saves), not die where it stands.
TEST_F(HeadlessRun, AHangUpEndsTheRunThroughTheExitRequest) {
  struct HangUpAtFrame : engine::EngineSystem {
    int frames = 0;
    void EndFrame(engine::Engine&, const engine::FrameTime&) override {
      // Raised inside the running loop, and just once because of the equality test. Unhandled,
      // SIGHUP would end the whole test process.
      if (++frames == 5) std::raise(SIGHUP);
    }
  } hangUp;
  engine::Engine engine;
  engine.AddSystem(&hangUp);
  auto options = Options(30);
  int exits = 0;
  // The callback has to call Quit itself; counting alone would let the run go on to its 30 s
  // limit.
  options.requestExit = [&] {
    ++exits;
    engine::Application::Quit();
  };
  EXPECT_EQ(engine::RunLoop(engine, options), 0);
  // hangUp is declared before the engine and so outlives it; it is still taken out once the run is
  // over.
  engine.RemoveSystem(&hangUp);
  EXPECT_EQ(exits, 1);
  EXPECT_LT(engine.Time().time, 1.0) << "ended by the hang-up, not by the time limit";
}

}  // namespace
