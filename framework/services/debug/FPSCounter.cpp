/*
 * Counts Update calls over at least one second of unscaled time and keeps their rate, which a
 * drawer registered while the component is enabled prints.
 */
#include "framework/services/debug/FPSCounter.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "engine/gui/DebugGui.h"
#include "framework/services/debug/DebugText.h"

namespace VARN {

void FPSCounter::OnEnable() {
  _drawer = engine::DebugGui::AddDrawer([this] {
    if (!fpsCounterEnabled) return;
    ImVec2 screen = ImGui::GetIO().DisplaySize;
    float h = std::min(screen.x * 0.075f, screen.y * 0.075f);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", fpsValue);
    DebugText::Draw(text, screen.x * 0.25f - h, 0, 2 * h, h, static_cast<int>(h * 0.6f), true);
  });
}

void FPSCounter::OnDisable() {
  if (_drawer >= 0) engine::DebugGui::RemoveDrawer(_drawer);
  _drawer = -1;
}

void FPSCounter::Update(const engine::FrameTime& time) {
  // The negative start value marks the first update, which opens the first measuring window.
  if (startTime < 0) startTime = time.unscaledTime;
  ++framesCounter;
  double elapsed = time.unscaledTime - startTime;
  if (elapsed >= 1.0) {
    // Divides by the time really elapsed: 61 frames in 1.02 seconds give 59.80.
    fpsValue = static_cast<float>(framesCounter / elapsed);
    framesCounter = 0;
    startTime = time.unscaledTime;
  }
}

}  // namespace VARN
