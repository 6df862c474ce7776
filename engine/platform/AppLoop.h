#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Engine;

struct LoopOptions {
  bool headless = false;
  std::optional<double> seconds;  // stop after this much game time
  int width = 540;
  int height = 960;
  std::string screenshot;             // PNG of the last frame
  std::string script;                 // replayed input (JSON lines, see engine/input/InputScript.h)
  std::optional<int64_t> clockStart;  // headless: the local wall clock starts here
  // Asked for when the window closes or the time is up; it should end in Application::Quit.
  // The loop keeps running frames until it does. Default: quit at once.
  std::function<void()> requestExit;
  // Loaded at once before the first frame when not empty (development scenes).
  std::string scene;
  // When above zero: run this many measured frames after a warm-up, print the median and 90th
  // percentile of the whole frame and of each draw pass to stdout, then quit.
  int benchFrames = 0;
  // Pace by the display; off, or without a vsynced renderer, frames are paced to 60 Hz.
  bool vsync = true;
  // Dear ImGui over the game (debug tools); off leaves its input and drawing out entirely.
  bool debugGui = true;
};

// Drives the engine's frames until the application quits or the time is up: opens the window
// (SDL's offscreen driver and the dummy audio driver when headless), feeds input from the
// window or the script, draws every frame and presents it. Headless runs step a fixed 1/60 s
// per frame. A malformed script is reported (file, line, problem) before the first frame and
// the run goes on without it. Returns the process exit code.
int RunLoop(Engine& engine, const LoopOptions& options);

}  // namespace engine
