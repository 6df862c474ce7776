#include "framework/windows/components/TextFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace VARN {
namespace {

bool IsBreak(char c) { return c == ' ' || c == '\n'; }

}  // namespace

engine::Text* TextFitter::Target() {
  if (auto* text = _text.Get()) return text;
  auto* text = GetNode()->GetComponent<engine::Text>();
  if (text == nullptr) return nullptr;
  _text = text;
  _templateSize = text->fontSize;
  return text;
}

bool TextFitter::Fits(engine::Text& text) {
  auto* rect = text.GetNode()->GetComponent<engine::RectTransform>();
  if (rect == nullptr || !rect->HasLayout()) return false;
  const glm::vec2 box = rect->Size();
  if (text.horizontalOverflow == engine::Text::HorizontalOverflow::Overflow)
    return text.PreferredSize(0, box.x) <= box.x + 0.5f;
  // Wrapped: a line break inside a word means the word alone is wider than the box.
  const auto& chars = text.Characters();
  if (chars.empty()) return true;
  size_t byte = 0;
  for (size_t i = 0; i + 2 < chars.size() && byte < text.text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text.text[byte]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const size_t next = byte + length;
    if (chars[i + 1].line != chars[i].line && !IsBreak(text.text[byte]) &&
        next < text.text.size() && !IsBreak(text.text[next]))
      return false;
    byte = next;
  }
  const int lines = text.LineCount();
  const float step = text.LineHeight();
  const float height =
      lines <= 0 ? 0.0f : step * static_cast<float>(lines - 1) + step / text.lineSpacing;
  // The font's line box leaves room above the capitals and below the baseline, so a little
  // more than the box still draws inside it.
  return height <= box.y + 0.2f * static_cast<float>(text.fontSize);
}

bool TextFitter::Fit() {
  engine::Text* text = Target();
  if (text == nullptr) return false;
  auto* rect = GetNode()->GetComponent<engine::RectTransform>();
  if (rect == nullptr || !rect->HasLayout()) return false;
  _fittedText = text->text;
  _fittedFont = text->font;
  _fittedBox = rect->Size();
  _fittedScale = rect->CanvasScale();
  const int smallest = minSize > 0
                           ? std::min(minSize, _templateSize)
                           : std::max(1, static_cast<int>(std::lround(_templateSize * 0.6)));
  // Steps of about 6%: each size opens the font at another pixel size, so a step per unit
  // would load a dozen sizes for one long word.
  const int step = std::max(1, static_cast<int>(std::lround(_templateSize * 0.06)));
  text->fontSize = _templateSize;
  bool fits = text->text.empty() || Fits(*text);
  while (!fits && text->fontSize > smallest) {
    text->fontSize = std::max(smallest, text->fontSize - step);
    fits = Fits(*text);
  }
  _fittedSize = text->fontSize;
  return fits;
}

void TextFitter::LateUpdate(const engine::FrameTime&) {
  engine::Text* text = Target();
  if (text == nullptr) return;
  auto* rect = GetNode()->GetComponent<engine::RectTransform>();
  if (rect == nullptr || !rect->HasLayout()) return;
  // Someone else set the size (a tween, the window's own code): that is the new template size.
  if (_fittedSize >= 0 && text->fontSize != _fittedSize) {
    _templateSize = text->fontSize;
    _fittedSize = -1;
  }
  if (text->text == _fittedText && text->font == _fittedFont && rect->Size() == _fittedBox &&
      rect->CanvasScale() == _fittedScale && _fittedSize >= 0)
    return;
  Fit();
}

}  // namespace VARN
