/*
 * Breaks a string into lines at a whole pixel size, caches that layout and converts it to canvas
 * units for measuring, character positions and drawing. Generate does the breaking; PreferredSize,
 * Characters and Draw call it with a pixel size and a wrap width in pixels, where a negative width
 * means no wrapping. They share one cached layout, so a call with other inputs replaces what an
 * earlier returned pointer showed. Draw may open the font at a second size when the node is scaled
 * on screen, while line positions still come from the layout.
 */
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

int Text::LayoutPixelSize() const {
  auto* rt = GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
  float scale = rt ? rt->CanvasScale() : 1.0f;
  // A font size of 40 at canvas scale 1.5 is laid out at 60 pixels.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}

float Text::UnitsPerPixel(int pixelSize) const {
  // The way back from layout pixels to canvas units: 40 / 60 gives about 0.67 units per pixel.
  return static_cast<float>(fontSize) / static_cast<float>(std::max(1, pixelSize));
}

const Text::Layout* Text::Generate(int pixelSize, float wrapWidth) {
  // Every input that shapes the lines is compared here; a new one has to join the test and be
  // stored in the layout below, or stale lines would be reused.
  if (_hasLayout && _layout.text == text && _layout.font == font &&
      _layout.pixelSize == pixelSize && _layout.lineSpacing == lineSpacing &&
      std::abs(_layout.wrapWidth - wrapWidth) < 0.01f)
    return &_layout;
  // Cleared before the font is opened, so a failed load does not leave the old layout marked as
  // current.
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
  // One pass over the text: each code point's pen position in 1/64 pixels, kerning with its
  // predecessor included. Line widths and wrap decisions are differences of these, so the
  // layout stays linear in the text's length.
  thread_local std::vector<size_t> starts;
  thread_local std::vector<uint32_t> cps;
  thread_local std::vector<int32_t> pens, advances;
  // The scratch arrays keep their capacity between calls, so only their contents are dropped.
  starts.clear(), cps.clear(), pens.clear(), advances.clear();
  std::string_view all(text);
  for (size_t i = 0; i < all.size();) {
    starts.push_back(i);
    uint32_t cp = Font::NextCodePoint(all, i);
    int32_t pen = cps.empty() ? 0 : pens.back() + advances.back() + f->Kerning64(cps.back(), cp);
    cps.push_back(cp);
    pens.push_back(pen);
    advances.push_back(f->Advance64(cp));
  }
  // A closing offset lets the substring of a range that ends at the last character find its end,
  // and gives an empty last line a valid start.
  starts.push_back(all.size());
  int total = static_cast<int>(cps.size());
  l.charX.assign(total + 1, 0.0f);
  l.charLine.assign(total + 1, 0);
  l.charWidth.assign(total + 1, 0.0f);

  // Pixels from the pen at `a` to the end of the glyph before `b`, as the line [a, b) draws
  // on its own (no kerning into its first character).
  auto width = [&](int a, int b) {
    // The shift drops the fraction of a pixel: 650 / 64 becomes 10. Subtracting the pen at `a`
    // also removes the kerning between `a` and the character before it.
    return b <= a ? 0.0f : static_cast<float>((pens[b - 1] + advances[b - 1] - pens[a]) >> 6);
  };
  auto emit = [&](int a, int b) {
    Line line;
    // Offsets are in bytes and taken at code point starts, so a multi-byte character is not split.
    line.text = std::string(all.substr(starts[a], starts[b] - starts[a]));
    line.width = width(a, b);
    int index = static_cast<int>(l.lines.size());
    for (int k = a; k < b; ++k) {
      l.charX[k] = static_cast<float>((pens[k] - pens[a]) >> 6);
      // A cell reaches to the start of the next one, kerning included, so neighbouring cells leave
      // no gaps; the last ends at the line's width.
      float next = k + 1 < b ? static_cast<float>((pens[k + 1] - pens[a]) >> 6) : line.width;
      l.charWidth[k] = next - l.charX[k];
      l.charLine[k] = index;
    }
    l.maxWidth = std::max(l.maxWidth, line.width);
    l.lines.push_back(std::move(line));
    l.lineFirstChar.push_back(a);
  };
  // Characters that end a line without being drawn (breaks, spaces at a wrap) sit at its end.
  auto park = [&](int index) {
    // Parked characters join the line emitted last, so emit has to run before park.
    int line = static_cast<int>(l.lines.size()) - 1;
    l.charLine[index] = std::max(0, line);
    l.charX[index] = line >= 0 ? l.lines[line].width : 0.0f;
  };
  auto fits = [&](int a, int b) { return width(a, b) <= wrapWidth + 0.5f; };

  int cp = 0;
  while (true) {
    // One round per paragraph. An empty paragraph still emits an empty line, so an empty text has
    // one line.
    int end = cp;
    while (end < total && cps[end] != '\n') ++end;
    if (wrapWidth < 0) {
      emit(cp, end);
    } else {
      int lineStart = cp;
      while (true) {
        // Grow the line word by word while it fits.
        int fit = lineStart, scan = lineStart;
        while (scan < end) {
          int wordEnd = scan;
          while (wordEnd < end && cps[wordEnd] != ' ') ++wordEnd;
          if (!fits(lineStart, wordEnd)) break;
          fit = wordEnd;
          // Steps over one space. In "aa bb cc" with room for "aa bb", `fit` stops at 5, the space
          // there is parked and the next line starts at 6.
          scan = wordEnd < end ? wordEnd + 1 : wordEnd;
        }
        // Taking at least one character moves the line start forward even at width 0, which keeps
        // the loop finite. The second test leaves empty paragraphs alone.
        if (fit == lineStart && lineStart < end) {
          // A word wider than the line: as many characters as fit, at least one.
          int cut = lineStart + 1;
          while (cut < end && fits(lineStart, cut + 1)) ++cut;
          fit = cut;
        }
        emit(lineStart, fit);
        // Spaces where the line wrapped belong to its end.
        int next = fit;
        while (next < end && cps[next] == ' ') park(next++);
        lineStart = next;
        if (lineStart >= end) break;
      }
    }
    if (end >= total) break;
    park(end);  // the line break
    // After a final line break this equals `total`, and the next round emits the empty last line:
    // "a\n" has two lines.
    cp = end + 1;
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
  // Width is measured unwrapped, and height at the given width when wrapping. The clamp to 0
  // matters because a negative width would switch wrapping off.
  const Layout* l = Generate(px, wrap ? std::max(0.0f, width) / upp : -1.0f);
  if (l == nullptr) return -1;
  if (axis == 0) return l->maxWidth * upp;
  auto n = static_cast<float>(l->lines.size());
  // Line spacing applies between lines, not after the last: three lines of 50 pixels at spacing
  // 1.2 take 60 * 2 + 50 = 170 pixels.
  return n <= 0 ? 0 : (l->lineHeight * lineSpacing * (n - 1) + l->lineHeight) * upp;
}

float Text::LineHeight() {
  int px = LayoutPixelSize();
  auto f = Font::Get(font, px);
  return f ? f->LineHeight() * lineSpacing * UnitsPerPixel(px) : 0.0f;
}

int Text::LineCount() {
  // Run for its side effect, which brings the cached layout up to the current rectangle.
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
  // With y up, the text hangs from the top edge: a 40-unit block in a 100-unit rectangle, centred,
  // starts 30 below it.
  float top = r.y + r.h - (r.h - height) * VerticalFraction(alignment);
  float hf = HorizontalFraction(alignment);
  _characters.resize(l->charX.size());
  for (size_t i = 0; i < l->charX.size(); ++i) {
    int line = l->charLine[i];
    float lineWidth = l->lines.empty() ? 0.0f : l->lines[line].width * upp;
    // Alignment is worked out per line, since lines differ in width.
    float left = r.x + (r.w - lineWidth) * hf;
    _characters[i].cursor = {left + l->charX[i] * upp, top - static_cast<float>(line) * lineStep};
    _characters[i].width = l->charWidth[i] * upp;
    _characters[i].line = line;
  }
  return _characters;
}

bool Text::AddDrawState(UiDrawKey& key) const {
  // A new field that changes the drawn glyphs has to be added here, or changing it would leave the
  // key equal.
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
  // A size within one pixel of the layout's uses the layout's own, so glyph widths match the
  // measured lines and no second font size is needed.
  if (std::abs(drawPx - px) <= 1) drawPx = px;
  auto f = Font::Get(font, drawPx);
  if (!f) return;

  float lineStep = l->lineHeight * lineSpacing * upp;
  size_t count = l->lines.size();
  if (verticalOverflow == VerticalOverflow::Truncate) {
    float lineBox = l->lineHeight * upp;
    // The first line needs its full box and later ones a line step: height 100, box 40 and step 48
    // give 60 / 48, cut to 1, plus 1, so two lines.
    size_t fit = r.h + 0.01f < lineBox ? 0 : static_cast<size_t>((r.h - lineBox) / lineStep) + 1;
    count = std::min(count, fit);
  }
  auto n = static_cast<float>(count);
  // Measured over the lines that remain after truncation, so the visible block is what gets
  // aligned.
  float height = count == 0 ? 0 : lineStep * (n - 1) + l->lineHeight * upp;
  float top = r.y + r.h - (r.h - height) * VerticalFraction(alignment);
  float hf = HorizontalFraction(alignment);
  Graphics& g = context.graphics;
  for (size_t i = 0; i < count; ++i) {
    const Line& line = l->lines[i];
    // Nothing to draw, but the row still takes its step, as positions come from `i`.
    if (line.text.empty()) continue;
    float width = line.width * upp;
    glm::vec2 local{r.x + (r.w - width) * hf, top - static_cast<float>(i) * lineStep};
    glm::vec2 at = context.ToScreen(local);
    at = glm::round(at);  // whole pixels keep glyphs sharp
    if (context.shadow != nullptr) {
      Color sc = context.shadow->effectColor;
      // The shadow fades with the group alpha and the text's own alpha, so it does not outlast a
      // fading text.
      sc.a *= context.alpha * color.a;
      // Distances are y up and the screen is y down: -8 at scale 2 becomes 16 pixels downwards.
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
