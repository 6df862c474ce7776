/*
 * Turns argv into a checked AppOptions value, or into an exit code for the caller to end with. The
 * parser writes flags and simple values straight into the result, while options whose text needs a
 * stricter test land in local strings and are converted one after another afterwards. The first
 * refusal prints its reason to stderr, sets the exit code to 2 and returns nothing, so no
 * half-filled options get out. The window size is settled before the safe area, because the insets
 * are measured against it.
 */
#include "app/fuelhub/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/time/WallClock.h"

std::filesystem::path AppOptions::DefaultDataDir() {
  // Only an absolute path counts: a relative value such as "data" fails the test for a leading
  // slash, and the lookup moves on to HOME as if the variable were unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return std::filesystem::path(xdg) / "fuelhub";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "fuelhub";
  // This last resort is relative, so it depends on the directory the program is started from.
  return std::filesystem::path("fuelhub-data");
}

// The result is empty for a help request as well as for a refusal; `exitCode` tells them apart and
// is written on every path.
std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode) {
  AppOptions options;
  CLI::App app{"Fuel Hub: an idle tycoon of fuel-station businesses", "fuelhub"};
  std::string window;
  std::string dataDir;
  std::string clock;
  std::string safeArea;
  std::string timeScale;
  std::string seconds;
  app.add_flag("--headless", options.headless,
               "no window: offscreen video, dummy audio, fixed 1/60 s frames");
  // The option's handle is kept because the text alone cannot tell a missing --seconds from an
  // empty one.
  auto* secondsOption = app.add_option("--seconds", seconds, "stop after N seconds of game time");
  app.add_option("--window", window, "window size WxH (default 540x960)");
  auto* dataDirOption = app.add_option("--data-dir", dataDir,
                                       "folder of the saves (default: the per-user data folder)");
  app.add_flag("--reset-save", options.resetSave, "delete every saved record before starting");
  app.add_flag("--dump-save", options.dumpSave,
               "print every saved record as one JSON object and exit");
  app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame");
  app.add_option("--script", options.script, "replay input events from a JSON-lines file");
  app.add_option("--scene", options.scene, "start in another scene (development)");
  // Zero and negative counts already fail inside the parser, so a benchFrames of 0 means the
  // option was not given.
  app.add_option("--bench", options.benchFrames,
                 "measure N frames after a warm-up, print the frame-time medians and quit")
      ->check(CLI::PositiveNumber);
  app.add_option("--clock", clock,
                 "headless only: the local wall clock starts at YYYY-MM-DDTHH:MM:SS");
  app.add_option("--safe-area", safeArea,
                 "simulate a notched phone: insets TOP,BOTTOM,LEFT,RIGHT in pixels");
  app.add_option("--time-scale", timeScale,
                 "game time runs N times as fast (fixed steps and every cycle follow), "
                 "above 0 and at most 100");
  app.add_flag("--list-backups", options.listBackups,
               "print the backups of the saves (number, time, size, balance, built objects)");
  int restoreBackup = 0;
  auto* restoreOption = app.add_option(
      "--restore-backup", restoreBackup,
      "replace the saves by backup N of --list-backups (the current saves are backed "
      "up first) and exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    exitCode = app.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    // An exit code of 0 marks a request the parser has met rather than a mistake, so the parser
    // prints its own answer.
    if (e.get_exit_code() == 0) {
      exitCode = app.exit(e);
      return std::nullopt;
    }
    // One line that names what is wrong, like every other refusal of the command line.
    std::cerr << "fuelhub: " << e.what() << "\n";
    exitCode = 2;
    return std::nullopt;
  }
  auto refuse = [&exitCode](const std::string& line) {
    std::cerr << line << "\n";
    exitCode = 2;
    return std::nullopt;
  };
  if (secondsOption->count() > 0) {
    // strtod takes "nan", "inf" and hex floats; none of them is a time a run can reach.
    char* end = nullptr;
    const double value = std::strtod(seconds.c_str(), &end);
    // The end pointer must reach the full length: "12s" stops after two of three characters and is
    // refused. A value too large for a double, such as 1e400, becomes infinity and fails the
    // finite test.
    if (seconds.empty() || end != seconds.c_str() + seconds.size() || !std::isfinite(value) ||
        value <= 0)
      return refuse("--seconds: expected a positive number of seconds, got \"" + seconds + "\"");
    options.seconds = value;
  }
  // An empty folder name would otherwise mean the default one: the player's real saves.
  if (dataDirOption->count() > 0 && dataDir.empty())
    return refuse("--data-dir: must name a folder, got \"\"");
  // "--data-dir --reset-save" would otherwise make a folder of that name and reset nothing.
  if (dataDir.starts_with("-"))
    return refuse("--data-dir: \"" + dataDir + "\" is an option, not a folder (write ./" + dataDir +
                  " for a folder of that name)");
  if (restoreOption->count() > 0) options.restoreBackup = restoreBackup;
  // Only the lower bound can be checked here; SaveFolder::RestoreBackup compares the number with
  // the backups that exist.
  if (options.restoreBackup && *options.restoreBackup < 1)
    return refuse("--restore-backup: expected a backup number from --list-backups (1 = newest)");
  if (!window.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The fourth conversion succeeds only on leftover text, so exactly 3 means a full match:
    // "540x960" gives 3, "540x960px" gives 4 and "540" gives 1.
    if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 ||
        (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 || h > 8192) {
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
  if (!safeArea.empty()) {
    std::array<float, 4> insets{};
    char extra = 0;
    bool parsed = std::sscanf(safeArea.c_str(), "%f,%f,%f,%f%c", &insets[0], &insets[1], &insets[2],
                              &insets[3], &extra) == 4;
    // NaN fails both comparisons, so an inset of "nan" is refused here along with negative ones.
    for (float inset : insets) parsed = parsed && inset >= 0 && inset <= 4096;
    if (!parsed) {
      std::cerr
          << "--safe-area: expected TOP,BOTTOM,LEFT,RIGHT in pixels such as 132,102,0,0, got \""
          << safeArea << "\"\n";
      exitCode = 2;
      return std::nullopt;
    }
    // Reaching the full size is already too much: on the default 540x960 window, 132,102,0,0 takes
    // 234 of 960 rows and passes, while 500,460,0,0 takes all 960 and is refused.
    if (insets[0] + insets[1] >= static_cast<float>(options.height) ||
        insets[2] + insets[3] >= static_cast<float>(options.width)) {
      std::cerr << "--safe-area: \"" << safeArea << "\" leaves no safe area on a " << options.width
                << "x" << options.height << " screen\n";
      exitCode = 2;
      return std::nullopt;
    }
    options.safeArea = insets;
  }
  if (!timeScale.empty()) {
    char* end = nullptr;
    // The negated tests below matter for NaN: `value > 0` is false for it, so `!(value > 0)`
    // refuses it, whereas `value <= 0` would let it through.
    double value = std::strtod(timeScale.c_str(), &end);
    // strtod reads "nan" and "inf" as numbers: both are refused by the range test.
    if (end == timeScale.c_str() || *end != '\0' || !(value > 0) || !(value <= MAX_TIME_SCALE)) {
      std::cerr << "--time-scale: expected a number above 0 and at most " << MAX_TIME_SCALE
                << ", got \"" << timeScale << "\"\n";
      exitCode = 2;
      return std::nullopt;
    }
    options.timeScale = static_cast<float>(value);
  }
  // An empty text can only mean that the option was absent, since an explicit empty name was
  // refused above.
  options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  exitCode = 0;
  return options;
}
