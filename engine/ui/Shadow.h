#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiFields.h"

namespace engine {

// A soft shadow under the graphic of the same node (panels, buttons).
class Shadow : public Component {
 public:
  Color effectColor = Color::Hex(0x14233A, 0.35f);
  glm::vec2 effectDistance{0, -8};  // canvas units, y up
  float softness = 16;              // canvas units

  template <class V>
  void Fields(V& v) {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
    v("softness", softness);
  }
  std::string TypeName() const override { return "Shadow"; }
};

}  // namespace engine
