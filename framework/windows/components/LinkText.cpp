/*
 * Turns bracketed source text into plain shown text plus spans, then takes click boxes and
 * underlines from the laid-out characters at those spans. Parsing is lazy: the accessors,
 * PreferredSize and Draw call Refresh first, so newly assigned text is parsed before it is
 * measured, hit-tested or drawn. Spans count code points, not bytes, because they index
 * Characters().
 */
#include "framework/windows/components/LinkText.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "framework/core/root/Varn.h"

namespace VARN {

// For "Hi [é]|x" the shown text is "Hi é", a line break and "x", with the span [3, 4): é takes two
// bytes in UTF-8, but its second byte is a continuation byte and does not advance the count.
bool LinkText::Parse(const std::string& raw, std::string& shown,
                     std::vector<std::pair<int, int>>& spans) {
  spans.clear();
  shown.clear();
  int codePoints = 0;
  int open = -1;
  bool paired = true;
  for (unsigned char c : raw) {
    const bool continuation = (c & 0xC0) == 0x80;
    if (c == '[') {
      if (open >= 0) paired = false;
      open = codePoints;
      continue;
    }
    if (c == ']') {
      if (open < 0) {
        paired = false;
      } else {
        spans.emplace_back(open, codePoints);
        open = -1;
      }
      continue;
    }
    shown.push_back(c == '|' ? '\n' : static_cast<char>(c));
    if (!continuation) ++codePoints;
  }
  if (open >= 0) paired = false;
  // One bad bracket drops the spans already found as well. The brackets come back from `raw`,
  // while bars still become line breaks.
  if (!paired) {
    spans.clear();
    shown = raw;
    std::replace(shown.begin(), shown.end(), '|', '\n');
  }
  return paired;
}

void LinkText::Refresh() {
  // `text` holds the shown text once parsed; anything else put there (a strings fill, code)
  // is new source text.
  if (_parsed && text == _shown) return;
  _raw = text;
  Parse(_raw, _shown, _spans);
  // The base class measures and draws `text`, so the brackets must be gone from it; the source
  // stays in `_raw`.
  text = _shown;
  _parsed = true;
}

const std::string& LinkText::DisplayedText() {
  Refresh();
  return _shown;
}

const std::vector<std::pair<int, int>>& LinkText::Spans() {
  Refresh();
  return _spans;
}

// Rebuilds `_bounds` on each call, so a reference kept from an earlier call sees the new boxes.
const std::vector<LinkText::Bounds>& LinkText::LinkBounds() {
  Refresh();
  _bounds.clear();
  const auto& chars = Characters();
  if (chars.empty()) return _bounds;
  const float lineHeight = LineHeight();
  for (auto [start, end] : _spans) {
    const int last = static_cast<int>(chars.size()) - 1;
    glm::vec2 a = chars[std::clamp(start, 0, last)].cursor;
    glm::vec2 b = chars[std::clamp(end, 0, last)].cursor;
    // A span that ends where a line wraps is boxed to the end of its last character.
    if (end > start && end - 1 <= last &&
        chars[end - 1].line != chars[std::clamp(end, 0, last)].line)
      b = chars[end - 1].cursor + glm::vec2(chars[end - 1].width, 0);
    b.y -= lineHeight;
    _bounds.push_back({glm::min(a, b), glm::max(a, b)});
  }
  return _bounds;
}

void LinkText::OnPointerClick(engine::PointerEventData& data) {
  auto* rect = GetRectTransform();
  glm::vec2 local;
  if (rect == nullptr || !rect->ScreenToLocal(data.position, local)) return;
  const auto& boxes = LinkBounds();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Bounds& box = boxes[i];
    // The comparisons are strict, so an empty span "[]", whose box has no width, is never hit,
    // though it still takes up an index.
    if (local.x > box.min.x && local.x < box.max.x && local.y > box.min.y && local.y < box.max.y) {
      OnClickLink.Invoke(static_cast<int>(i));
      if (i < links.size() && !links[i].empty()) Varn::OpenURL(links[i]);
    }
  }
}

float LinkText::PreferredSize(int axis, float width) {
  Refresh();
  return Text::PreferredSize(axis, width);
}

void LinkText::Draw(engine::UiDrawContext& context) {
  Refresh();
  Text::Draw(context);
  if (!underline || _spans.empty()) return;
  const auto& chars = Characters();
  if (chars.empty()) return;
  const float lineHeight = LineHeight();
  // Scales with the font but stays at least one pixel thick: size 20 at scale 0.5 gives 0.6,
  // raised to 1.
  const float thickness = std::max(1.0f, context.Scale().y * static_cast<float>(fontSize) * 0.06f);
  engine::Color color = linkColor;
  color.a *= context.alpha * DrawColor(1).a;
  // One underline per line the span runs over.
  for (auto [start, end] : _spans) {
    int i = start;
    // `j` runs to the last character on the line of `i`. A span [4, 10) that wraps after character
    // 6 gets one underline for 4 to 6 and another for 7 to 9.
    while (i < end && i < static_cast<int>(chars.size())) {
      const int line = chars[i].line;
      int j = i;
      while (j + 1 < end && chars[j + 1].line == line) ++j;
      glm::vec2 from = chars[i].cursor;
      glm::vec2 to = chars[j].cursor + glm::vec2(chars[j].width, 0);
      const float y = from.y - lineHeight * 0.86f;
      glm::vec2 p0 = context.ToScreen({from.x, y});
      glm::vec2 p1 = context.ToScreen({to.x, y});
      context.graphics.FillRect({std::min(p0.x, p1.x), p0.y, std::abs(p1.x - p0.x), thickness},
                                color);
      i = j + 1;
    }
  }
}

}  // namespace VARN
