#include "app/fuelhub/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "engine/time/WallClock.h"

std::filesystem::path AppOptions::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return std::filesystem::path(xdg) / "fuelhub";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "fuelhub";
  return std::filesystem::path("fuelhub-data");
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode) {
  AppOptions options;
  CLI::App app{"Fuel Hub: an idle tycoon of fuel-station businesses", "fuelhub"};
  std::string window;
  std::string dataDir;
  std::string clock;
  double seconds = 0;
  app.add_flag("--debug", options.debug,
               "the debug tools: frame rate, version, cheat panel, log console (` toggles it)");
  app.add_flag("--headless", options.headless,
               "no window: offscreen video, dummy audio, fixed 1/60 s frames");
  auto* secondsOption = app.add_option("--seconds", seconds, "stop after N seconds of game time")
                            ->check(CLI::PositiveNumber);
  app.add_option("--window", window, "window size WxH (default 540x960)");
  app.add_option("--data-dir", dataDir, "folder of the saves (default: the per-user data folder)");
  app.add_flag("--reset-save", options.resetSave, "delete every saved record before starting");
  app.add_flag("--dump-save", options.dumpSave,
               "print every saved record as one JSON object and exit");
  app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame");
  app.add_option("--script", options.script, "replay input events from a JSON-lines file");
  app.add_option("--scene", options.scene, "start in another scene (development)");
  app.add_option("--bench", options.benchFrames,
                 "measure N frames after a warm-up, print the frame-time medians and quit")
      ->check(CLI::PositiveNumber);
  app.add_option("--clock", clock,
                 "headless only: the local wall clock starts at YYYY-MM-DDTHH:MM:SS");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    return std::nullopt;
  }
  if (secondsOption->count() > 0) options.seconds = seconds;
  if (!window.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
        w < 64 || h < 64 || w > 8192 || h > 8192) {
      std::cerr << "--window: expected WxH such as 540x960, got \"" << window << "\"\n";
      exitCode = 2;
      return std::nullopt;
    }
    options.width = w;
    options.height = h;
  }
  if (!clock.empty()) {
    auto ticks = engine::WallClock::ParseIso(clock);
    if (!ticks) {
      std::cerr << "--clock: expected YYYY-MM-DDTHH:MM:SS, got \"" << clock << "\"\n";
      exitCode = 2;
      return std::nullopt;
    }
    if (!options.headless) {
      std::cerr << "--clock: only with --headless\n";
      exitCode = 2;
      return std::nullopt;
    }
    options.clock = *ticks;
  }
  options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  exitCode = 0;
  return options;
}
