#include "framework/services/debug/DebugText.h"

#include <imgui.h>

#include <cfloat>

namespace VARN {


void DebugText::Draw(const std::string& text, float x, float y, float w, float h, float size,
                     bool centred) {
  ImDrawList* list = ImGui::GetForegroundDrawList();
  ImFont* font = ImGui::GetFont();
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
  float left = centred ? x + (w - extent.x) / 2 : x + w - extent.x;
  ImVec2 at{left, y + (h - extent.y) / 2};
  // Drawn twice a pixel apart: ImGui's default font has no bold face.
  const ImU32 red = IM_COL32(235, 30, 30, 255);
  list->AddText(font, size, at, red, text.c_str());
  list->AddText(font, size, {at.x + 1, at.y}, red, text.c_str());
}

}  // namespace VARN
