#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiFields.h"

namespace engine {

// An outline around the glyphs of a text, or around the shape of an image.
class Outline : public Component {
 public:
  Color effectColor = Color::Black();
  float effectDistance = 2;  // canvas units

  template <class V>
  void Fields(V& v) {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
  }
  std::string TypeName() const override { return "Outline"; }
};

}  // namespace engine
