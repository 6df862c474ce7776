/*
 * Lets render tests check which errors reached the engine log and whether a drawn pixel matches a
 * colour within a tolerance.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Color.h"

// Collects error lines written to the engine log while it lives.
struct LogCapture {
  LogCapture() {
    engine::Log::SetEchoToStderr(false);
    // The callback keeps this, so the object must stay at one address until its destructor removes
    // the callback.
    id = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Error) errors.push_back(line);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveCallback(id);
    engine::Log::SetEchoToStderr(true);
  }
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& e : errors) n += e.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> errors;
  int id = 0;
};

// Alpha is not compared; a red, green or blue difference equal to the tolerance still passes.
inline bool Near(glm::u8vec4 pixel, engine::Color color, int tolerance = 6) {
  auto close = [&](int a, float b) { return std::abs(a - engine::Color::Byte(b)) <= tolerance; };
  return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}
