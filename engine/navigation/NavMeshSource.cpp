/*
 * Turns one node into a flat rectangle of navigation geometry, taking the explicit size first and
 * a renderer on the same node otherwise.
 */
#include "engine/navigation/NavMeshSource.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/QuadRenderer.h"

namespace engine {

bool NavMeshSource::Collect(NavMeshGeometry& geometry) const {
  Node* node = GetNode();
  glm::mat4 m = node->WorldMatrix();
  glm::vec2 area = size;
  if (area.x <= 0 || area.y <= 0) {
    if (auto* quad = node->GetComponent<QuadRenderer>()) {
      area = quad->size;
    } else if (auto* box = node->GetComponent<BoxRenderer>()) {
      area = {box->size.x, box->size.z};
      // The shift happens in the node's own space, so it follows rotation and scale: a box 2 high
      // is raised by 1.
      m = glm::translate(m, glm::vec3(0, box->size.y * 0.5f, 0));  // its top face
    }
  }
  if (area.x <= 0 || area.y <= 0) return false;
  geometry.AddQuad(m, area);
  return true;
}

}  // namespace engine
