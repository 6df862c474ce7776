#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace VARN {

// A text with clickable spans written in square brackets ("Read the [terms] and the
// [privacy policy]."); a "|" is a line break. A click on a span raises OnClickLink with its
// index (0 for the first bracketed span) and, when `links` has an address at that index,
// opens it through Varn::OpenURL (http and https only). Brackets that do not pair up
// ("[" then "]", not nested) make the whole text plain: it is shown as written, without links.
class LinkText : public engine::Text, public engine::IPointerClickHandler {
 public:
  std::string TypeName() const override { return "LinkText"; }
  LinkText() { raycastTarget = true; }

  std::vector<std::string> links;
  engine::Color linkColor = engine::Color::Hex(0x2E7DD1);
  bool underline = true;

  template <class V>
  void Fields(V& v) {
    Text::Fields(v);
    v("links", links);
    v("linkColor", linkColor);
    v("underline", underline);
  }

  engine::Event<int> OnClickLink;

  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
  };
  // The link boxes of the last layout, in own units; one per span.
  const std::vector<Bounds>& LinkBounds();
  // The text as shown (brackets removed, bars made line breaks).
  const std::string& DisplayedText();
  // Spans as [start, end) code-point indices into the shown text; empty for a plain text.
  const std::vector<std::pair<int, int>>& Spans();

  // Splits `raw` into the shown text and its spans; false (spans empty, text as written) when
  // the brackets do not pair up.
  static bool Parse(const std::string& raw, std::string& shown,
                    std::vector<std::pair<int, int>>& spans);

  void OnPointerClick(engine::PointerEventData& data) override;
  void Draw(engine::UiDrawContext& context) override;
  float PreferredSize(int axis, float width) override;

 private:
  void Refresh();

  std::string _raw;
  std::string _shown;
  bool _parsed = false;
  std::vector<std::pair<int, int>> _spans;
  std::vector<Bounds> _bounds;
};

}  // namespace VARN
