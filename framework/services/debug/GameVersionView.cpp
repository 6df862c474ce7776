/*
 * Registers a drawer while enabled that reads the version text from the configuration at each
 * draw, and skips drawing without a core.
 */
#include "framework/services/debug/GameVersionView.h"

#include <imgui.h>

#include <algorithm>

#include "engine/gui/DebugGui.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/services/debug/DebugText.h"

namespace VARN {

void GameVersionView::OnEnable() {
  _drawer = engine::DebugGui::AddDrawer([this] {
    if (!isEnabled || Varn::Core() == nullptr) return;
    ImVec2 screen = ImGui::GetIO().DisplaySize;
    float h = std::min(screen.x * 0.075f, screen.y * 0.075f);
    // On a 1000 by 2000 screen h is 75, so the right-aligned text ends at x = 962.5, half of h
    // from the edge.
    DebugText::Draw(Varn::Core()->Config().Version(), screen.x - 2.5f * h, screen.y - h, 2 * h, h,
             static_cast<int>(h * 0.45f), false);
  });
}

void GameVersionView::OnDisable() {
  if (_drawer >= 0) engine::DebugGui::RemoveDrawer(_drawer);
  _drawer = -1;
}

}  // namespace VARN
