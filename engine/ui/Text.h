#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A UI text: UTF-8 with "\n" line breaks, wrapped at spaces to the element's width (or left
// to overflow), aligned in the rectangle. `fontSize` is in canvas units; the font is opened at
// the pixel size the canvas scale gives. An Outline on the node outlines the glyphs, a Shadow
// drops a copy under them. A missing font is logged once (by the font loader) and the text
// draws nothing.
class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  std::string text;
  std::string font = Font::DEFAULT;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  float lineSpacing = 1;

  Text() { raycastTarget = false; }

  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("lineSpacing", lineSpacing);
  }
  std::string TypeName() const override { return "Text"; }

  // Where a character sits: `cursor` is the top-left of its cell in own units (y up, the top
  // of its line), as link texts need to box spans of characters.
  struct CharacterInfo {
    glm::vec2 cursor{0.0f};
    float width = 0;
    int line = 0;
  };
  // One entry per code point of `text` (line breaks included) plus one for the end, laid out
  // in the element's current rectangle; empty without a font or before the first layout.
  const std::vector<CharacterInfo>& Characters();
  int LineCount();
  // Baseline-to-baseline distance in own units.
  float LineHeight();

  void Draw(UiDrawContext& context) override;
  bool AddDrawState(UiDrawKey& key) const override;
  float PreferredSize(int axis, float width) override;

 private:
  struct Line {
    std::string text;
    float width = 0;  // pixels
    float x = 0;      // pixels from the rectangle's left
  };
  struct Layout {
    std::string text, font;
    int pixelSize = 0;
    float wrapWidth = -1;  // pixels; negative: no wrapping
    float lineSpacing = 1;
    float lineHeight = 0;  // pixels
    std::vector<Line> lines;
    std::vector<int> lineFirstChar;
    std::vector<float> charX;  // pixels from the start of its line
    std::vector<int> charLine;
    std::vector<float> charWidth;
    float maxWidth = 0;
  };
  // Lines and character positions at `pixelSize` wrapped to `wrapWidth` pixels.
  const Layout* Generate(int pixelSize, float wrapWidth);
  int LayoutPixelSize() const;
  float UnitsPerPixel(int pixelSize) const;

  Layout _layout;
  bool _hasLayout = false;
  std::vector<CharacterInfo> _characters;
};

}  // namespace engine
