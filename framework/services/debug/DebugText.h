#pragma once
#include <string>

namespace VARN {

// Red labels of the debug tools, drawn over everything through Dear ImGui.
class DebugText {
 public:
  // `text` at `size` pixels in the rectangle (x, y, w, h): centred, or right-aligned.
  static void Draw(const std::string& text, float x, float y, float w, float h, float size,
                   bool centred);
};

}  // namespace VARN
