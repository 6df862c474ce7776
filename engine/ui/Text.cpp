#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiDrawKey.h"

namespace engine {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CountCodePoints(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// Byte offset just past the code point that starts at `i`.
size_t NextCodePoint(std::string_view s, size_t i) {
  ++i;
  while (i < s.size() && IsContinuation(s[i])) ++i;
  return i;
}

}  // namespace

int Text::LayoutPixelSize() const {
  auto* rt = GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
  float scale = rt ? rt->CanvasScale() : 1.0f;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}

float Text::UnitsPerPixel(int pixelSize) const {
  return static_cast<float>(fontSize) / static_cast<float>(std::max(1, pixelSize));
}

const Text::Layout* Text::Generate(int pixelSize, float wrapWidth) {
  if (_hasLayout && _layout.text == text && _layout.font == font &&
      _layout.pixelSize == pixelSize && _layout.lineSpacing == lineSpacing &&
      std::abs(_layout.wrapWidth - wrapWidth) < 0.01f)
    return &_layout;
  _hasLayout = false;
  auto f = Font::Get(font, pixelSize);
  if (!f) return nullptr;

  Layout l;
  l.text = text;
  l.font = font;
  l.pixelSize = pixelSize;
  l.wrapWidth = wrapWidth;
  l.lineSpacing = lineSpacing;
  l.lineHeight = f->LineHeight();
  int total = CountCodePoints(text);
  l.charX.assign(total + 1, 0.0f);
  l.charLine.assign(total + 1, 0);
  l.charWidth.assign(total + 1, 0.0f);

  std::string_view all(text);
  int cp = 0;  // code point index of the byte position `pos`
  size_t pos = 0;
  auto emit = [&](size_t from, size_t to, int firstChar) {
    Line line;
    line.text = std::string(all.substr(from, to - from));
    auto positions = f->CharacterPositions(line.text);
    line.width = positions.back();
    int n = static_cast<int>(positions.size()) - 1;
    int index = static_cast<int>(l.lines.size());
    for (int k = 0; k < n; ++k) {
      l.charX[firstChar + k] = positions[k];
      l.charWidth[firstChar + k] = positions[k + 1] - positions[k];
      l.charLine[firstChar + k] = index;
    }
    l.maxWidth = std::max(l.maxWidth, line.width);
    l.lines.push_back(std::move(line));
    l.lineFirstChar.push_back(firstChar);
    return n;
  };
  // Characters that end a line without being drawn (breaks, spaces at a wrap) sit at its end.
  auto park = [&](int index) {
    int line = static_cast<int>(l.lines.size()) - 1;
    l.charLine[index] = std::max(0, line);
    l.charX[index] = line >= 0 ? l.lines[line].width : 0.0f;
  };

  while (true) {
    size_t end = all.find('\n', pos);
    size_t paragraphEnd = end == std::string_view::npos ? all.size() : end;
    if (wrapWidth < 0) {
      cp += emit(pos, paragraphEnd, cp);
    } else {
      size_t lineStart = pos;
      int lineChar = cp;
      while (true) {
        // Grow the line word by word while it fits.
        size_t fit = lineStart;
        size_t scan = lineStart;
        while (scan < paragraphEnd) {
          size_t wordEnd = all.find(' ', scan);
          if (wordEnd == std::string_view::npos || wordEnd > paragraphEnd) wordEnd = paragraphEnd;
          if (f->Measure(all.substr(lineStart, wordEnd - lineStart)).x <= wrapWidth + 0.5f) {
            fit = wordEnd;
            scan = wordEnd < paragraphEnd ? wordEnd + 1 : wordEnd;
          } else {
            break;
          }
        }
        if (fit == lineStart && lineStart < paragraphEnd) {
          // A word wider than the line: as many characters as fit, at least one.
          size_t cut = NextCodePoint(all, lineStart);
          while (cut < paragraphEnd) {
            size_t next = NextCodePoint(all, cut);
            if (f->Measure(all.substr(lineStart, next - lineStart)).x > wrapWidth + 0.5f) break;
            cut = next;
          }
          fit = cut;
        }
        lineChar += emit(lineStart, fit, lineChar);
        // Spaces where the line wrapped belong to its end.
        size_t next = fit;
        while (next < paragraphEnd && all[next] == ' ') {
          park(lineChar++);
          ++next;
        }
        lineStart = next;
        if (lineStart >= paragraphEnd) break;
      }
      cp = lineChar;
    }
    if (end == std::string_view::npos) break;
    park(cp++);  // the line break
    pos = end + 1;
  }
  park(total);  // the end of the text
  _layout = std::move(l);
  _hasLayout = true;
  return &_layout;
}

float Text::PreferredSize(int axis, float width) {
  int px = LayoutPixelSize();
  float upp = UnitsPerPixel(px);
  bool wrap = horizontalOverflow == HorizontalOverflow::Wrap && axis == 1;
  const Layout* l = Generate(px, wrap ? std::max(0.0f, width) / upp : -1.0f);
  if (l == nullptr) return -1;
  if (axis == 0) return l->maxWidth * upp;
  auto n = static_cast<float>(l->lines.size());
  return n <= 0 ? 0 : (l->lineHeight * lineSpacing * (n - 1) + l->lineHeight) * upp;
}

float Text::LineHeight() {
  int px = LayoutPixelSize();
  auto f = Font::Get(font, px);
  return f ? f->LineHeight() * lineSpacing * UnitsPerPixel(px) : 0.0f;
}

int Text::LineCount() {
  Characters();
  return _hasLayout ? static_cast<int>(_layout.lines.size()) : 0;
}

const std::vector<Text::CharacterInfo>& Text::Characters() {
  _characters.clear();
  auto* rt = GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
  if (rt == nullptr) return _characters;
  Rect r = rt->LocalRect();
  int px = LayoutPixelSize();
  float upp = UnitsPerPixel(px);
  bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  const Layout* l = Generate(px, wrap ? r.w / upp : -1.0f);
  if (l == nullptr) return _characters;
  float lineStep = l->lineHeight * lineSpacing * upp;
  auto n = static_cast<float>(l->lines.size());
  float height = n <= 0 ? 0 : lineStep * (n - 1) + l->lineHeight * upp;
  float top = r.y + r.h - (r.h - height) * VerticalFraction(alignment);
  float hf = HorizontalFraction(alignment);
  _characters.resize(l->charX.size());
  for (size_t i = 0; i < l->charX.size(); ++i) {
    int line = l->charLine[i];
    float lineWidth = l->lines.empty() ? 0.0f : l->lines[line].width * upp;
    float left = r.x + (r.w - lineWidth) * hf;
    _characters[i].cursor = {left + l->charX[i] * upp, top - static_cast<float>(line) * lineStep};
    _characters[i].width = l->charWidth[i] * upp;
    _characters[i].line = line;
  }
  return _characters;
}

bool Text::AddDrawState(UiDrawKey& key) const {
  key.Add(text);
  key.Add(font);
  key.Add(fontSize);
  key.Add(alignment);
  key.Add(horizontalOverflow);
  key.Add(verticalOverflow);
  key.Add(lineSpacing);
  return true;
}

void Text::Draw(UiDrawContext& context) {
  if (text.empty()) return;
  Color c = DrawColor(context.alpha);
  if (c.a <= 0.001f) return;
  const Rect& r = context.localRect;
  int px = LayoutPixelSize();
  float upp = UnitsPerPixel(px);
  bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  const Layout* l = Generate(px, wrap ? r.w / upp : -1.0f);
  if (l == nullptr) return;
  // Drawn at the size it has on screen now (a scaling pop-in), laid out at the canvas scale.
  float screenScale = context.Scale().y;
  int drawPx = static_cast<int>(std::lround(static_cast<float>(fontSize) * screenScale));
  if (drawPx < 3) return;
  if (std::abs(drawPx - px) <= 1) drawPx = px;
  auto f = Font::Get(font, drawPx);
  if (!f) return;

  float lineStep = l->lineHeight * lineSpacing * upp;
  size_t count = l->lines.size();
  if (verticalOverflow == VerticalOverflow::Truncate) {
    float lineBox = l->lineHeight * upp;
    size_t fit = r.h + 0.01f < lineBox ? 0 : static_cast<size_t>((r.h - lineBox) / lineStep) + 1;
    count = std::min(count, fit);
  }
  auto n = static_cast<float>(count);
  float height = count == 0 ? 0 : lineStep * (n - 1) + l->lineHeight * upp;
  float top = r.y + r.h - (r.h - height) * VerticalFraction(alignment);
  float hf = HorizontalFraction(alignment);
  Graphics& g = context.graphics;
  for (size_t i = 0; i < count; ++i) {
    const Line& line = l->lines[i];
    if (line.text.empty()) continue;
    float width = line.width * upp;
    glm::vec2 local{r.x + (r.w - width) * hf, top - static_cast<float>(i) * lineStep};
    glm::vec2 at = context.ToScreen(local);
    at = glm::round(at);  // whole pixels keep glyphs sharp
    if (context.shadow != nullptr) {
      Color sc = context.shadow->effectColor;
      sc.a *= context.alpha * color.a;
      glm::vec2 offset{context.shadow->effectDistance.x * screenScale,
                       -context.shadow->effectDistance.y * screenScale};
      g.DrawText(f.get(), line.text, at + glm::round(offset), sc);
    }
    if (context.outline != nullptr) {
      Color oc = context.outline->effectColor;
      oc.a *= context.alpha * color.a;
      int thickness =
          std::max(1, static_cast<int>(std::lround(context.outline->effectDistance * screenScale)));
      g.DrawTextOutlined(f.get(), line.text, at, c, oc, thickness);
    } else {
      g.DrawText(f.get(), line.text, at, c);
    }
  }
}

}  // namespace engine
