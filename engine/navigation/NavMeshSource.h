#pragma once
// Marks a node's flat top as drivable for the navigation mesh of its surface. With no `size`
// set, it takes the size of the node's quad or box renderer, so a road drawn as a quad is
// marked by adding `{"type": "NavMeshSource"}` beside it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/UiFields.h"

namespace engine {

struct NavMeshGeometry;

class NavMeshSource : public Component {
 public:
  std::string TypeName() const override { return "NavMeshSource"; }
  // Drivable rectangle, x by z in the node's space, at the node's origin plane.
  glm::vec2 size{0.0f};

  template <class V>
  void Fields(V& v) {
    v("size", size);
  }
  // Adds this source's top in world space; false when it has no size to give.
  bool Collect(NavMeshGeometry& geometry) const;
};

}  // namespace engine
