/*
 * Projects the eight corners of a transformed box once, then adds the faces turned towards the
 * camera to the draw list as shaded quads that share those corners.
 */
#include "engine/render/BoxRenderer.h"

#include "engine/core/Node.h"

namespace engine {

void BoxRenderer::Collect(const CameraView& view, WorldDrawList& list) {
  Node* node = GetNode();
  glm::mat4 m = node->WorldMatrix();
  glm::vec3 h = size * 0.5f;
  glm::vec3 corners[8];
  glm::vec2 screen[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the index pick the sign of x, y and z: corner 5 (binary 101) is +x, -y,
    // +z. FACES relies on this numbering.
    glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    corners[i] = glm::vec3(m * glm::vec4(local, 1.0f));
    screen[i] = glm::vec2(view.Project(corners[i]));
  }
  glm::vec3 center = glm::vec3(m * glm::vec4(0, 0, 0, 1));
  list.Begin(sortingOrder, glm::dot(center - view.position, view.forward));
  // Corner indices of each face, wound consistently; normals come from the transform.
  static const int FACES[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  static const glm::vec3 NORMALS[6] = {{0, 0, -1}, {0, 0, 1},  {0, -1, 0},
                                       {0, 1, 0},  {-1, 0, 0}, {1, 0, 0}};
  glm::mat3 normalMatrix = glm::mat3(m);
  for (int f = 0; f < 6; ++f) {
    glm::vec3 n = normalMatrix * NORMALS[f];
    if (glm::dot(n, view.forward) >= 0) continue;  // faces away from the camera
    glm::vec2 poly[4];
    for (int k = 0; k < 4; ++k) poly[k] = screen[FACES[f][k]];
    // Face 3 joins the corners with bit 1 set, the +y side.
    Color base = (f == 3 && hasTopColor) ? topColor : color;
    list.AddPolygon(poly, 4, base.Shade(Shade(n)));
  }
}

}  // namespace engine
