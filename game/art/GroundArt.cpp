/*
 * Builds the ground pieces of the map by hanging flat coloured quads and a few boxes, cylinders
 * and trees under a given root node. Positions are relative to that root, with the piece centred
 * on it and its extent taken from the art's width and length, or its size for plants. Flat layers
 * share the same height, so the integer passed to Quad decides what covers what: the larger number
 * lies on top. RoadMarks differs from the rest, as it reads the road quads already under the root
 * and ignores its art argument, so the roads have to be there first.
 */
#include "game/art/GroundArt.h"

#include <cmath>

#include "engine/render/Palette.h"
#include "engine/render/QuadRenderer.h"
#include "game/art/ArtShapes.h"
#include "game/art/MapArt.h"

namespace FENK::Art {
using namespace engine;

namespace {
constexpr Color WATER = Color::Hex(0x4FB8E8);
constexpr Color WATER_DEEP = Color::Hex(0x3A9FD8);
constexpr Color FOAM = Color::Hex(0xBFE9FA);
constexpr Color DIRT = Color::Hex(0xD9B77E);
constexpr Color FENCE = Color::Hex(0xF4F6F8);
constexpr Color CONE = Color::Hex(0xFF8A3D);
}  // namespace

void Meadow(Node* root, const MapArt& art) {
  Quad(root, "Grass", {0, 0, 0}, {art.width, art.length}, Palette::GRASS, -110);
  // Darker patches break up the green so a pan reads as movement.
  for (int i = 0; i < 26; ++i) {
    // The remainder scatters patches without random numbers, so the layout repeats on each run.
    // With width 40, i = 6 gives 43.8, wraps to 3.8 and lands at -16.2. Width and length must not
    // be zero.
    float x = std::fmod(i * 7.3f, art.width) - art.width / 2;
    float z = std::fmod(i * 13.7f, art.length) - art.length / 2;
    Quad(root, "Patch", {x, 0, z}, {2.2f + (i % 3) * 0.8f, 1.5f + (i % 2) * 0.7f},
         Palette::GRASS_DARK, -108, 0.7f);
  }
}

void Sea(Node* root, const MapArt& art) {
  // Sand and foam reach past the given width and length, by 1.2 and 0.4 on each side, which leaves
  // a 0.8 band of sand outside the foam.
  Quad(root, "Beach", {0, 0, 0}, {art.width + 2.4f, art.length + 2.4f}, Palette::SAND, -107, 1.6f);
  Quad(root, "Shallow", {0, 0, 0}, {art.width + 0.8f, art.length + 0.8f}, FOAM, -106, 1.2f);
  Quad(root, "Water", {0, 0, 0}, {art.width, art.length}, WATER, -105, 1.0f);
  // Shifted off centre, yet its far edges stop at 0.45 of the width and length, short of the
  // water's edge at 0.5.
  Quad(root, "Deep", {art.width * 0.15f, 0, art.length * 0.2f},
       {art.width * 0.6f, art.length * 0.5f}, WATER_DEEP, -104, 3.0f);
  for (int i = 0; i < 14; ++i) {
    float x = std::fmod(i * 5.1f, art.width * 0.8f) - art.width * 0.4f;
    float z = std::fmod(i * 9.7f, art.length * 0.8f) - art.length * 0.4f;
    Quad(root, "Wave", {x, 0, z}, {1.2f, 0.16f}, FOAM.WithAlpha(0.8f), -103, 0.08f);
  }
}

void RoadMarks(Node* root, const MapArt&) {
  // Curbs under every road of this group, and dashes along them away from the crossings.
  std::vector<std::pair<glm::vec3, glm::vec2>> roads;
  // Positions and sizes are copied out first, because the loop further down adds nodes under this
  // same root.
  for (const auto& child : root->Children()) {
    if (child->Tag() != "Road") continue;
    if (auto* q = child->GetComponent<QuadRenderer>())
      roads.push_back({child->localPosition, q->size});
  }
  // True when the point lies in another road's rectangle grown by 0.4 on each side. The dash's own
  // road is skipped, since it would match each time.
  auto inCrossing = [&](glm::vec3 p, size_t self) {
    for (size_t i = 0; i < roads.size(); ++i) {
      if (i == self) continue;
      auto [c, s] = roads[i];
      if (std::abs(p.x - c.x) < s.x / 2 + 0.4f && std::abs(p.z - c.z) < s.y / 2 + 0.4f) return true;
    }
    return false;
  };
  for (size_t i = 0; i < roads.size(); ++i) {
    auto [c, s] = roads[i];
    Quad(root, "Curb", c, s + glm::vec2(0.5f), Palette::ROAD_EDGE, -95);
    bool alongZ = s.y > s.x;
    float length = alongZ ? s.y : s.x;
    // A road of length 10 gets dash centres from -4.2 to 3.3 in steps of 1.5. Stopping 0.5 before
    // the end keeps the 0.75 long dash on the road.
    for (float t = -length / 2 + 0.8f; t < length / 2 - 0.5f; t += 1.5f) {
      glm::vec3 p = alongZ ? glm::vec3(c.x, 0, c.z + t) : glm::vec3(c.x + t, 0, c.z);
      if (inCrossing(p, i)) continue;
      Quad(root, "Dash", p, alongZ ? glm::vec2(0.14f, 0.75f) : glm::vec2(0.75f, 0.14f),
           Palette::ROAD_MARK, -85);
    }
  }
}

void BarrelPad(Node* root, const MapArt& art) {
  Quad(root, "Rim", {0, 0, 0}, {art.width + 0.24f, art.length + 0.24f}, Palette::ROOF_YELLOW, -97,
       0.3f);
  Quad(root, "Pad", {0, 0, 0}, {art.width, art.length}, Palette::CONCRETE.Shade(0.93f), -96, 0.25f);
}

void Lot(Node* root, const MapArt& art) {
  Quad(root, "Plot", {0, 0, 0}, {art.width, art.length}, DIRT.Tint(0.25f), -98, 0.4f);
  // Leaves a border 0.3 wide, so a lot has to be larger than 0.6 both ways.
  Quad(root, "Inner", {0, 0, 0}, {art.width - 0.6f, art.length - 0.6f}, DIRT.Tint(0.4f), -97, 0.3f);
  // Corner posts and cones: a site waiting for its building.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      glm::vec3 corner(sx * (art.width / 2 - 0.25f), 0, sz * (art.length / 2 - 0.25f));
      Cylinder(root, "Cone", corner, 0.16f, 0.38f, CONE, FENCE, 8);
    }
  // Boxes are placed by their centre: y 0.45 with height 0.9 puts the post's foot on the ground.
  Box(root, "SignPost", {art.width / 2 - 0.7f, 0.45f, -art.length / 2 + 0.5f}, {0.1f, 0.9f, 0.1f},
      Palette::TRUNK);
  Box(root, "Sign", {art.width / 2 - 0.7f, 0.95f, -art.length / 2 + 0.5f}, {0.9f, 0.5f, 0.08f},
      FENCE, Palette::ROOF_BLUE);
}

void FieldGround(Node* root, const MapArt& art) {
  Quad(root, "Dirt", {0, 0, 0}, {art.width, art.length}, DIRT, -99, 0.8f);
  for (int i = 0; i < 7; ++i)
    Quad(root, "Track", {-art.width / 2 + 1 + i * art.width / 7, 0, 0}, {0.18f, art.length - 1.2f},
         DIRT.Shade(0.92f), -98);
  // A low fence along the edges.
  for (float t = -art.width / 2 + 0.3f; t <= art.width / 2 - 0.2f; t += 1.1f) {
    Box(root, "Post", {t, 0.22f, art.length / 2 - 0.1f}, {0.1f, 0.44f, 0.1f}, FENCE);
  }
  // Only the +z and -x edges are fenced; the other two stay open.
  Box(root, "Rail", {0, 0.34f, art.length / 2 - 0.1f}, {art.width - 0.4f, 0.06f, 0.05f}, FENCE);
  for (float t = -art.length / 2 + 0.3f; t <= art.length / 2 - 0.2f; t += 1.1f)
    Box(root, "Post", {-art.width / 2 + 0.1f, 0.22f, t}, {0.1f, 0.44f, 0.1f}, FENCE);
  Box(root, "Rail", {-art.width / 2 + 0.1f, 0.34f, 0}, {0.05f, 0.06f, art.length - 0.4f}, FENCE);
}

void Pier(Node* root, const MapArt& art) {
  Quad(root, "Deck", {0, 0, 0}, {art.width, art.length}, Color::Hex(0xC89B6A), -99, 0.3f);
  for (float x = -art.width / 2 + 0.5f; x < art.width / 2; x += 0.6f)
    Quad(root, "Plank", {x, 0, 0}, {0.06f, art.length - 0.3f}, Color::Hex(0xAF8256), -98);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Cylinder(root, "Bollard", {sx * (art.width / 2 - 0.3f), 0, sz * (art.length / 2 - 0.3f)},
               0.14f, 0.35f, Color::Hex(0x3C4756), Color::Hex(0xFFD056), 8);
}

void TreePiece(Node* root, const MapArt& art) { Tree(root, {0, 0, 0}, art.size); }

// All offsets and radii are multiplied by the size, so a bush keeps its proportions at different
// sizes. The flowers start at 0.4 of the size, the height of the larger clump.
void Bush(Node* root, const MapArt& art) {
  float s = art.size;
  Quad(root, "Shade", {0.12f * s, 0, -0.12f * s}, glm::vec2(1.1f * s, 0.8f * s),
       Palette::GRASS_DARK, -60, 0.4f * s);
  Cylinder(root, "Leaves", {0, 0, 0}, 0.45f * s, 0.4f * s, Palette::TREE_DARK,
           Palette::TREE.Tint(0.1f), 7);
  Cylinder(root, "Leaves", {0.35f * s, 0, 0.1f * s}, 0.32f * s, 0.32f * s, Palette::TREE,
           Palette::TREE.Tint(0.2f), 7);
  // A few flowers on top.
  Cylinder(root, "Flower", {-0.1f * s, 0.4f * s, 0.05f * s}, 0.07f * s, 0.05f * s,
           Palette::ROOF_YELLOW, Palette::ROOF_YELLOW, 5);
  Cylinder(root, "Flower", {0.15f * s, 0.4f * s, -0.12f * s}, 0.07f * s, 0.05f * s,
           Color::Hex(0xFF8FB1), Color::Hex(0xFF8FB1), 5);
}

void Park(Node* root, const MapArt& art) {
  Quad(root, "Lawn", {0, 0, 0}, {art.width, art.length}, Palette::GRASS.Tint(0.12f), -99, 1.0f);
  // The pond's offset is fixed while its size scales. It stays clear of the path, which matters
  // because both use layer -98.
  Quad(root, "Pond", {1.0f, 0, 0.8f}, {art.width * 0.4f, art.length * 0.35f}, WATER, -98, 1.2f);
  Quad(root, "Path", {-art.width * 0.25f, 0, 0}, {0.7f, art.length - 0.4f}, Palette::SAND, -98);
  Tree(root, {-art.width * 0.38f, 0, art.length * 0.3f}, 1.0f);
  Tree(root, {-art.width * 0.05f, 0, -art.length * 0.32f}, 0.85f);
  Tree(root, {art.width * 0.36f, 0, -art.length * 0.3f}, 1.1f);
  Box(root, "Bench", {-art.width * 0.08f, 0.18f, art.length * 0.05f}, {0.9f, 0.14f, 0.35f},
      Palette::TRUNK.Tint(0.2f));
}

}  // namespace FENK::Art
