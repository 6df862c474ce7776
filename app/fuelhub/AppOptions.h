#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The command line of the game program.
struct AppOptions {
  bool headless = false;
  std::optional<double> seconds;
  int width = 540;
  int height = 960;
  std::filesystem::path dataDir;
  bool resetSave = false;
  bool dumpSave = false;
  std::string screenshot;
  std::string script;
  std::string scene;
  std::optional<int64_t> clock;
  int benchFrames = 0;
  // Simulated screen insets in pixels (a notched phone): top, bottom, left, right.
  std::optional<std::array<float, 4>> safeArea;
  float timeScale = 1.0f;
  // The largest --time-scale: beyond it a frame would run hundreds of fixed steps.
  static constexpr double MAX_TIME_SCALE = 100.0;
  bool listBackups = false;
  std::optional<int> restoreBackup;  // 1 = the newest

  // Parses argv; on a bad command line prints the reason (or the help) and returns the exit
  // code in `exitCode`.
  static std::optional<AppOptions> Parse(int argc, char** argv, int& exitCode);
  // $XDG_DATA_HOME/fuelhub, else ~/.local/share/fuelhub, else ./fuelhub-data.
  static std::filesystem::path DefaultDataDir();
};
