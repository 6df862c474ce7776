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
  std::string screenshot;  // PNG of the last frame
  std::string script;      // replayed input
  std::optional<int64_t> clockStart;  // headless: the local wall clock starts here
  // Asked for when the window closes or the time is up; it should end in Application::Quit.
  // The loop keeps running frames until it does. Default: quit at once.
  std::function<void()> requestExit;
};

// Drives the engine's frames until the application quits or the time is up. Headless runs step
// a fixed 1/60 s per frame. Returns the process exit code.
int RunLoop(Engine& engine, const LoopOptions& options);

}  // namespace engine
