#pragma once
// Shared by the preferences store tests: scratch folders, raw file bytes and a log recorder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fuelhub-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    _path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Records what the engine log receives while it lives.
class LogRecorder {
 public:
  LogRecorder()
      : _id(Log::AddCallback(
            [this](LogType type, const std::string& text) { _lines.emplace_back(type, text); })) {}
  ~LogRecorder() { Log::RemoveCallback(_id); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  std::vector<std::string> Lines(LogType type) const {
    std::vector<std::string> lines;
    for (const auto& [lineType, text] : _lines) {
      if (lineType == type) lines.push_back(text);
    }
    return lines;
  }

 private:
  std::vector<std::pair<LogType, std::string>> _lines;
  int _id;
};

}  // namespace engine::testing
