/*
 * Draws a translucent veil over the whole screen with a hole where the live circle or quad element
 * lies, and a rim around that hole. Hole works out the opening in screen pixels for both Draw and
 * AddDrawState, so the picture and its draw key agree on the shape.
 */
#include "game/tutorial/ui/TutorialDarkening.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiDrawKey.h"

namespace FENK::Tutorial::UI {
namespace {

constexpr int ARC_SEGMENTS = 14;  // per quarter circle

bool Live(const engine::Ref<engine::RectTransform>& rect) {
  engine::RectTransform* r = rect.Get();
  return r != nullptr && r->GetNode()->IsActiveInHierarchy();
}

}  // namespace

// The circle wins when both shapes are live. On false the outputs are not to be used: hole may
// hold an empty rect and radius is left as it was.
bool TutorialDarkening::Hole(engine::Rect& hole, float& radius) const {
  const engine::RectTransform* shape = nullptr;
  bool round = false;
  if (Live(circle)) {
    shape = circle.Get();
    round = true;
  } else if (Live(quad)) {
    shape = quad.Get();
  }
  if (shape == nullptr) return false;
  hole = shape->ScreenRect();
  if (hole.Empty()) return false;
  if (round) {
    // A circle as wide as the element's shorter side, about its centre.
    float d = std::min(hole.w, hole.h);
    glm::vec2 c = hole.Center();
    hole = {c.x - d / 2, c.y - d / 2, d, d};
    radius = d / 2;
  } else {
    // Converts the corner radius from the element's units to pixels: 200 units shown on 100 pixels
    // turn a radius of 24 into 12. The lower bound avoids dividing by zero, and half the shorter
    // side is the largest radius that fits.
    glm::vec2 scale = shape->ScreenRect().Size() / glm::max(shape->Size(), glm::vec2(1e-3f));
    radius = std::min(cornerRadius * scale.x, std::min(hole.w, hole.h) / 2);
  }
  return true;
}

void TutorialDarkening::Draw(engine::UiDrawContext& context) {
  engine::Rect screen = context.ScreenRect();
  engine::Color veil = DrawColor(context.alpha);
  engine::Graphics& g = context.graphics;
  engine::Rect hole;
  float radius = 0;
  // Everything goes through one triangle list: the veil is translucent, and pieces drawn one
  // by one would blend where they meet.
  std::vector<engine::Vertex> vertices;
  auto quadOf = [&](float x0, float y0, float x1, float y1) {
    // Drops bands with no area, as when the hole touches a screen edge.
    if (x1 <= x0 || y1 <= y0) return;
    vertices.push_back({{x0, y0}, veil});
    vertices.push_back({{x1, y0}, veil});
    vertices.push_back({{x1, y1}, veil});
    vertices.push_back({{x0, y0}, veil});
    vertices.push_back({{x1, y1}, veil});
    vertices.push_back({{x0, y1}, veil});
  };
  const float sx0 = screen.x, sy0 = screen.y, sx1 = screen.x + screen.w, sy1 = screen.y + screen.h;
  if (!Hole(hole, radius)) {
    quadOf(sx0, sy0, sx1, sy1);
    g.DrawGeometry(nullptr, vertices);
    return;
  }
  // Clamping keeps the bands on screen when the hole reaches past it. On a screen from 0 to 1000,
  // a hole at -50 with width 200 gives left 0 and right 150, so the left band vanishes.
  const float left = std::clamp(hole.x, sx0, sx1), right = std::clamp(hole.x + hole.w, sx0, sx1);
  const float top = std::clamp(hole.y, sy0, sy1), bottom = std::clamp(hole.y + hole.h, sy0, sy1);
  // Four bands around the hole's box...
  quadOf(sx0, sy0, sx1, top);
  quadOf(sx0, bottom, sx1, sy1);
  quadOf(sx0, top, left, bottom);
  quadOf(right, top, sx1, bottom);
  // ...and inside it the corners outside the rounded outline, each a fan from the box's corner.
  if (radius > 0.5f) {
    const glm::vec2 corners[4] = {{hole.x, hole.y},
                                  {hole.x + hole.w, hole.y},
                                  {hole.x + hole.w, hole.y + hole.h},
                                  {hole.x, hole.y + hole.h}};
    const glm::vec2 centres[4] = {{hole.x + radius, hole.y + radius},
                                  {hole.x + hole.w - radius, hole.y + radius},
                                  {hole.x + hole.w - radius, hole.y + hole.h - radius},
                                  {hole.x + radius, hole.y + hole.h - radius}};
    // Start angles in the order of the corners. With y down, the top left arc runs from pi, its
    // leftmost point, to three halves of pi, its topmost.
    const float start[4] = {3.14159265f, 4.71238898f, 0.0f, 1.57079633f};
    for (int c = 0; c < 4; ++c) {
      for (int i = 0; i < ARC_SEGMENTS; ++i) {
        float a0 = start[c] + 1.57079633f * float(i) / ARC_SEGMENTS;
        float a1 = start[c] + 1.57079633f * float(i + 1) / ARC_SEGMENTS;
        vertices.push_back({corners[c], veil});
        vertices.push_back({centres[c] + radius * glm::vec2(std::cos(a0), std::sin(a0)), veil});
        vertices.push_back({centres[c] + radius * glm::vec2(std::cos(a1), std::sin(a1)), veil});
      }
    }
  }
  g.DrawGeometry(nullptr, vertices);
  // Reached only with a hole, as the plain veil returns earlier. The outline grows by half the
  // rim's width, and the radius with it, so the corners stay concentric.
  float rim = rimWidth * context.Scale().x;
  if (rim > 0.5f)
    g.StrokeRoundedRect(hole.Inset(-rim / 2), radius + rim / 2, rim,
                        rimColor.WithAlpha(rimColor.a * context.alpha));
}

// Adds the hole as it is now, so a moved or resized target changes the key. A new field that
// alters what Draw paints belongs here too.
bool TutorialDarkening::AddDrawState(engine::UiDrawKey& key) const {
  engine::Rect hole;
  float radius = 0;
  bool has = Hole(hole, radius);
  key.Add(has);
  if (has) {
    key.Add(hole);
    key.Add(radius);
  }
  key.Add(rimWidth);
  key.Add(rimColor);
  return true;
}

}  // namespace FENK::Tutorial::UI
