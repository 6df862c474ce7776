#pragma once
#include <string>
#include <vector>

#include "engine/log/Log.h"

// Every warning and error written to the engine log while it lives.
struct LogLines {
  LogLines() {
    id = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Info) lines.push_back(line);
    });
  }
  ~LogLines() { engine::Log::RemoveCallback(id); }
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
  int id = 0;
};
