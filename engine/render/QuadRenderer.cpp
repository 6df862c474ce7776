/*
 * Turns a flat rectangle into a world-space outline, projects it point by point through the camera
 * view and hands it to the draw list as one coloured polygon.
 */
#include "engine/render/QuadRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

void QuadRenderer::Collect(const CameraView& view, WorldDrawList& list) {
  Node* node = GetNode();
  glm::mat4 m = node->WorldMatrix();
  glm::vec2 h = size * 0.5f;
  // At most half the shorter side, so arcs can meet but not cross: size 4 by 2 with cornerRadius 3
  // gives 1.
  float r = std::clamp(cornerRadius, 0.0f, std::min(h.x, h.y));
  // Rounded corners use 4 * (STEPS + 1) = 24 entries; STEPS above 6 would overrun the array.
  glm::vec2 outline[4 * 6 + 4];
  int count = 0;
  auto add = [&](float x, float z) {
    outline[count++] = glm::vec2(view.Project(glm::vec3(m * glm::vec4(x, 0, z, 1))));
  };
  if (r <= 0) {
    add(-h.x, -h.y), add(h.x, -h.y), add(h.x, h.y), add(-h.x, h.y);
  } else {
    // Each corner as a short arc: enough for round-looking yards at phone sizes.
    constexpr int STEPS = 5;
    const glm::vec2 centers[4] = {
        {h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
    for (int c = 0; c < 4; ++c) {
      float start = -1.5707963f + c * 1.5707963f;
      for (int s = 0; s <= STEPS; ++s) {
        float a = start + 1.5707963f * s / STEPS;
        add(centers[c].x + std::cos(a) * r, centers[c].y + std::sin(a) * r);
      }
    }
  }
  glm::vec3 center = glm::vec3(m * glm::vec4(0, 0, 0, 1));
  list.Begin(sortingOrder, glm::dot(center - view.position, view.forward));
  list.AddPolygon(outline, count, color);
}

}  // namespace engine
