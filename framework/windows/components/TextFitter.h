#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Shrinks the font of the Text on its node, never below `minSize`, until the text fits its
// box: one line no wider than the box, or wrapped lines that fit its height without a word
// broken in the middle. A box sized for English cuts German, which runs a third longer, and a
// box sized for today's amount cuts 999aa; fitting each text as it changes keeps both whole.
// When the text shortens again the font grows back to the template's size.
class TextFitter : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "TextFitter"; }

  // Smallest font size in canvas units; 0 takes 60% of the template's size.
  int minSize = 0;

  template <class V>
  void Fields(V& v) {
    v("minSize", minSize);
  }

  // Fits the text to its last laid-out box now; false when it does not fit even at the
  // smallest size (or has no box yet).
  bool Fit();
  // Whether `text` fits its last laid-out box at its current size.
  static bool Fits(engine::Text& text);

 protected:
  void LateUpdate(const engine::FrameTime& time) override;

 private:
  engine::Text* Target();

  engine::Ref<engine::Text> _text;
  int _templateSize = 0;
  // What the last fit was made for: a text is measured again only when one of them changes.
  std::string _fittedText;
  std::string _fittedFont;
  glm::vec2 _fittedBox{-1.0f};
  float _fittedScale = -1;
  int _fittedSize = -1;
};

}  // namespace VARN
