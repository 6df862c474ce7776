#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the drawing of the node's children to its rectangle (its screen bounds when turned),
// and the pointer too: a child's part outside the mask takes no clicks. The node's own
// graphic draws as usual.
class Mask : public Component {
 public:
  template <class V>
  void Fields(V&) {}
  std::string TypeName() const override { return "Mask"; }
};

}  // namespace engine
