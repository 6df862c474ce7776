/*
 * Builds a faceted cylinder from two projected rims and adds its camera-facing sides, then its
 * top, to the draw list. Sides go in from far to near, and the cap follows them. The underside is
 * not drawn.
 */
#include "engine/render/CylinderRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {
// The rim's directions for `n` sides, the same values every frame: hundreds of cylinders would
// otherwise take a sine and a cosine per side per frame.
const glm::vec2* UnitCircle(int n) {
  // Built on the first call. The 49 rows let `n` index its own row directly, so it must be at most
  // 48; rows 0 to 2 hold zeros, and Collect's clamp keeps clear of them.
  static const auto circles = [] {
    std::array<std::array<glm::vec2, 48>, 49> all{};
    for (int sides = 3; sides <= 48; ++sides)
      for (int i = 0; i < sides; ++i) {
        float a = 6.2831853f * i / sides;
        all[sides][i] = {std::cos(a), std::sin(a)};
      }
    return all;
  }();
  return circles[n].data();
}
}  // namespace

void CylinderRenderer::Collect(const CameraView& view, WorldDrawList& list) {
  Node* node = GetNode();
  glm::mat4 m = node->WorldMatrix();
  int n = std::clamp(sides, 3, 48);
  constexpr int MAX = 48;
  glm::vec3 bottom[MAX], top[MAX];
  glm::vec2 sb[MAX], st[MAX];
  const glm::vec2* circle = UnitCircle(n);
  for (int i = 0; i < n; ++i) {
    glm::vec3 local(circle[i].x * radius, 0, circle[i].y * radius);
    bottom[i] = glm::vec3(m * glm::vec4(local, 1));
    top[i] = glm::vec3(m * glm::vec4(local + glm::vec3(0, height, 0), 1));
    sb[i] = glm::vec2(view.Project(bottom[i]));
    st[i] = glm::vec2(view.Project(top[i]));
  }
  glm::vec3 center = glm::vec3(m * glm::vec4(0, height * 0.5f, 0, 1));
  list.Begin(sortingOrder, glm::dot(center - view.position, view.forward));
  // Unit length is needed: the steps below subtract a normal's part along the axis, which is only
  // right for a unit axis.
  glm::vec3 axis = glm::normalize(glm::vec3(m * glm::vec4(0, 1, 0, 0)));
  glm::vec3 mid = glm::vec3(m * glm::vec4(0, 0, 0, 1));
  // Facets farthest from the camera first, so the visible ones overlap correctly.
  struct Facet {
    int i;
    float depth;
  };
  Facet facets[MAX];
  int count = 0;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    glm::vec3 faceMid = (bottom[i] + bottom[j]) * 0.5f;
    // From the base centre to the middle of the edge: with 4 sides and radius 1, facet 0 points to
    // (0.5, 0.5) in local x and z.
    glm::vec3 normal = faceMid - mid;
    normal -= axis * glm::dot(normal, axis);
    if (glm::dot(normal, view.forward) >= 0) continue;
    facets[count++] = {i, glm::dot(faceMid - view.position, view.forward)};
  }
  std::sort(facets, facets + count,
            [](const Facet& a, const Facet& b) { return a.depth > b.depth; });
  for (int k = 0; k < count; ++k) {
    int i = facets[k].i, j = (i + 1) % n;
    glm::vec3 normal = (bottom[i] + bottom[j]) * 0.5f - mid;
    normal -= axis * glm::dot(normal, axis);
    glm::vec2 quad[4] = {sb[i], sb[j], st[j], st[i]};
    list.AddPolygon(quad, 4, color.Shade(Shade(normal)));
  }
  // Below zero the axis points towards the camera, so the top is visible.
  if (glm::dot(axis, view.forward) < 0) {
    Color cap = hasTopColor ? topColor : color;
    list.AddPolygon(st, n, cap.Shade(Shade(axis)));
  }
}

}  // namespace engine
