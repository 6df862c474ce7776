/*
 * Turns a few measurements into renderer nodes: a helper creates a child of the given parent,
 * places it in the parent's local space, adds one renderer and copies size and colours into it.
 * The node is returned so the caller can go on changing it, as the two turned boxes do with the
 * result of `Box`. `Tree` and `StockBarrel` are put together from the other helpers and return
 * nothing.
 */
#include "game/art/ArtShapes.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/BoxRenderer.h"
#include "engine/render/CylinderRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/QuadRenderer.h"

namespace FENK::Art {
using namespace engine;

Node* Quad(Node* parent, const char* name, glm::vec3 at, glm::vec2 size, Color color, int order,
           float corner) {
  Node* n = parent->CreateChild(name);
  n->localPosition = at;
  auto* q = n->AddComponent<QuadRenderer>();
  q->size = size;
  q->color = color;
  q->sortingOrder = order;
  q->cornerRadius = corner;
  return n;
}

Node* Box(Node* parent, const char* name, glm::vec3 center, glm::vec3 size, Color wall,
          std::optional<Color> roof) {
  Node* n = parent->CreateChild(name);
  n->localPosition = center;
  auto* b = n->AddComponent<BoxRenderer>();
  b->size = size;
  b->color = wall;
  // Flag and colour are set together, so without a roof the renderer keeps its own defaults for
  // both.
  if (roof) b->hasTopColor = true, b->topColor = *roof;
  return n;
}

Node* BoxYaw(Node* parent, const char* name, glm::vec3 center, glm::vec3 size, float yawDegrees,
             Color wall, std::optional<Color> roof) {
  Node* n = Box(parent, name, center, size, wall, roof);
  // The box is modelled round its centre, so the turn leaves `center` where it is. glm wants
  // radians and a unit axis.
  n->localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return n;
}

Node* BoxPitch(Node* parent, const char* name, glm::vec3 center, glm::vec3 size, float pitchDegrees,
               Color wall, std::optional<Color> roof) {
  Node* n = Box(parent, name, center, size, wall, roof);
  n->localRotation = glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
  return n;
}

Node* Cylinder(Node* parent, const char* name, glm::vec3 base, float radius, float height,
               Color side, std::optional<Color> top, int sides) {
  Node* n = parent->CreateChild(name);
  n->localPosition = base;
  auto* c = n->AddComponent<CylinderRenderer>();
  c->radius = radius;
  c->height = height;
  c->color = side;
  c->sides = sides;
  if (top) c->hasTopColor = true, c->topColor = *top;
  return n;
}

// Measures are multiplied by `size`. At size 1 the trunk ends at 0.45 while the crown starts at
// 0.35, so they overlap without a gap; the top runs from 0.9, where the crown ends, to 1.35.
void Tree(Node* parent, glm::vec3 at, float size) {
  Node* t = parent->CreateChild("Tree");
  t->localPosition = at;
  Quad(t, "Shade", {0.18f * size, 0, -0.18f * size}, glm::vec2(1.3f * size), Palette::GRASS_DARK,
       -60, 0.6f * size);
  Cylinder(t, "Trunk", {0, 0, 0}, 0.12f * size, 0.45f * size, Palette::TRUNK, std::nullopt, 6);
  Cylinder(t, "Crown", {0, 0.35f * size, 0}, 0.62f * size, 0.55f * size, Palette::TREE,
           Palette::TREE.Tint(0.15f), 7);
  Cylinder(t, "Top", {0, 0.9f * size, 0}, 0.4f * size, 0.45f * size, Palette::TREE.Tint(0.08f),
           Palette::TREE.Tint(0.28f), 7);
}

void StockBarrel(Node* parent, glm::vec3 at) {
  Cylinder(parent, "Stock", at, 0.2f, 0.48f, Palette::BARREL, Palette::BARREL_TOP, 10);
}

}  // namespace FENK::Art
