/*
 * Builds a small town scene in code and offers it to the scene loader by name. The builder sets up
 * the camera, then calls one helper per district under a shared map node; each helper places its
 * pieces relative to its own node, so a block moves as a whole. Trucks share one closed ring of
 * points and differ in starting distance, while barrels take their jitter and timing from a
 * generator with a fixed seed.
 */
#include "game/devscenes/demo/WorldDemo.h"

#include <random>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CylinderRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/art/ArtShapes.h"
#include "game/art/BuiltInArt.h"
#include "game/devscenes/demo/DemoBarrel.h"
#include "game/devscenes/demo/DemoCameraControl.h"
#include "game/devscenes/demo/DemoHud.h"
#include "game/devscenes/demo/DemoTruck.h"

namespace FENK {
using namespace engine;
namespace {

// The map, in world units: x east, z north, y up. A ring road of 14 by 26 with a cross street
// splits it into four blocks; each block holds one business.
constexpr float RING_X = 7.0f, RING_Z = 13.0f, ROAD_W = 2.0f;

// The demo is built from the map art's shapes.
using Art::Box;
using Art::Cylinder;
using Art::Quad;
using Art::Tree;

void Roads(Node* map) {
  Node* roads = map->CreateChild("Roads");
  // Both quads share a centre. The curb is 0.5 larger each way, so 0.25 of it shows on every side,
  // and its lower number, -95 against -90, puts it beneath the road.
  auto road = [&](glm::vec3 center, glm::vec2 size) {
    Quad(roads, "Curb", center, size + glm::vec2(0.5f), Palette::ROAD_EDGE, -95);
    Quad(roads, "Road", center, size, Palette::ROAD, -90);
  };
  // Adding ROAD_W carries the end roads out to 8, the outer edge of the side roads centred at 7,
  // which fills the corners.
  road({0, 0, RING_Z}, {2 * RING_X + ROAD_W, ROAD_W});
  road({0, 0, -RING_Z}, {2 * RING_X + ROAD_W, ROAD_W});
  road({-RING_X, 0, 0}, {ROAD_W, 2 * RING_Z + ROAD_W});
  road({RING_X, 0, 0}, {ROAD_W, 2 * RING_Z + ROAD_W});
  road({0, 0, 0}, {2 * RING_X, ROAD_W});
  road({0, 0, RING_Z + 7}, {ROAD_W, 12});
  road({0, 0, -RING_Z - 7}, {ROAD_W, 12});
  // Dashed centre lines.
  for (float x = -RING_X + 1; x < RING_X - 0.5f; x += 1.4f)
    for (float z : {-RING_Z, 0.0f, RING_Z})
      Quad(roads, "Dash", {x, 0, z}, {0.7f, 0.12f}, Palette::ROAD_MARK, -85);
  // Dashes where the cross street joins are left out: from -12 in steps of 1.4, those at -0.8 and
  // 0.6 fall within 1.2 of its centre.
  for (float z = -RING_Z + 1; z < RING_Z - 0.5f; z += 1.4f)
    for (float x : {-RING_X, RING_X})
      if (std::abs(z) > 1.2f)
        Quad(roads, "Dash", {x, 0, z}, {0.12f, 0.7f}, Palette::ROAD_MARK, -85);
}

void Refinery(Node* map, glm::vec3 c) {
  Node* r = map->CreateChild("Refinery");
  r->localPosition = c;
  Quad(r, "Yard", {0, 0, 0}, {4.6f, 10.4f}, Palette::CONCRETE, -98, 0.5f);
  Box(r, "Hall", {-0.6f, 0.8f, -2.4f}, {2.8f, 1.6f, 3.0f}, Palette::WALL, Palette::ROOF_RED);
  Box(r, "Office", {1.4f, 0.5f, -3.6f}, {1.2f, 1.0f, 1.4f}, Palette::WALL, Palette::ROOF_BLUE);
  Cylinder(r, "Chimney", {1.3f, 0, -1.4f}, 0.28f, 3.4f, Palette::CONCRETE,
           Palette::ROOF_RED.Shade(0.7f), 10);
  for (float z : {1.3f, 3.5f}) {
    for (float x : {-1.1f, 1.1f}) {
      Cylinder(r, "Tank", {x, 0, z}, 0.9f, 1.7f, Palette::TANK, Palette::TANK.Tint(0.4f), 16);
      Cylinder(r, "Band", {x, 1.1f, z}, 0.92f, 0.22f, Palette::ROOF_RED, Palette::ROOF_RED, 16);
    }
  }
  Box(r, "Pipe", {0, 1.3f, 2.4f}, {2.2f, 0.18f, 0.18f}, Palette::ROOF_YELLOW);
  // Two rows of three by remainder and integer division: i = 4 lands at x -1.0, z 5.3.
  for (int i = 0; i < 6; ++i)
    Cylinder(r, "Stock", {-1.5f + (i % 3) * 0.5f, 0, 4.8f + (i / 3) * 0.5f}, 0.2f, 0.48f,
             Palette::BARREL, Palette::BARREL_TOP, 10);
}

void Station(Node* map, glm::vec3 c) {
  Node* s = map->CreateChild("Station");
  s->localPosition = c;
  Quad(s, "Yard", {0, 0, 0}, {4.6f, 10.4f}, Palette::CONCRETE, -98, 0.5f);
  Quad(s, "Forecourt", {0, 0, -1.6f}, {3.8f, 3.4f}, Palette::ROAD.Tint(0.35f), -97, 0.3f);
  for (float x : {-1.5f, 1.5f})
    for (float z : {-2.7f, -0.5f})
      Box(s, "Pillar", {x, 0.75f, z}, {0.2f, 1.5f, 0.2f}, Palette::WALL);
  Box(s, "Canopy", {0, 1.6f, -1.6f}, {3.8f, 0.28f, 2.9f}, Palette::ROOF_BLUE, Palette::WALL);
  // The canopy's front is at -1.6 - 1.45 = -3.05, so this strip reaches 0.03 past it and stays
  // visible.
  Box(s, "Stripe", {0, 1.6f, -3.06f}, {3.82f, 0.12f, 0.04f}, Palette::DANGER);
  for (float x : {-0.7f, 0.7f})
    Box(s, "Pump", {x, 0.35f, -1.6f}, {0.35f, 0.7f, 0.3f}, Palette::DANGER, Palette::WALL);
  Box(s, "Shop", {0, 0.7f, 2.2f}, {3.0f, 1.4f, 2.0f}, Palette::WALL, Palette::ROOF_TEAL);
  Box(s, "Door", {0, 0.45f, 1.18f}, {0.7f, 0.9f, 0.05f}, Palette::ROOF_TEAL.Shade(0.7f));
  Box(s, "Sign", {1.9f, 1.2f, -3.8f}, {0.5f, 2.4f, 0.2f}, Palette::ROOF_YELLOW,
      Palette::ROOF_YELLOW);
  Tree(s, {-1.6f, 0, 4.2f}, 0.9f);
  Tree(s, {1.5f, 0, 4.3f}, 1.0f);
}

void Warehouse(Node* map, glm::vec3 c) {
  Node* w = map->CreateChild("Warehouse");
  w->localPosition = c;
  Quad(w, "Yard", {0, 0, 0}, {4.6f, 10.4f}, Palette::CONCRETE, -98, 0.5f);
  Box(w, "Store", {0, 0.95f, 1.4f}, {3.8f, 1.9f, 4.4f}, Palette::WALL, Palette::ROOF_ORANGE);
  Box(w, "Ridge", {0, 1.95f, 1.4f}, {3.9f, 0.12f, 0.5f}, Palette::ROOF_ORANGE.Shade(0.85f));
  for (float x : {-1.0f, 1.0f})
    Box(w, "Gate", {x, 0.55f, -0.83f}, {1.2f, 1.1f, 0.05f}, Palette::CONCRETE.Shade(0.75f));
  // Two rows of six, stepping away from the gates: i = 7 gives x -1.08 and z -2.82.
  for (int i = 0; i < 12; ++i)
    Cylinder(w, "Stock", {-1.6f + (i % 6) * 0.52f, 0, -2.3f - (i / 6) * 0.52f}, 0.2f, 0.48f,
             Palette::BARREL, Palette::BARREL_TOP, 10);
  Box(w, "Pallet", {1.2f, 0.1f, -3.6f}, {1.2f, 0.2f, 1.0f}, Palette::TRUNK.Tint(0.3f));
}

void Houses(Node* map, glm::vec3 c) {
  Node* h = map->CreateChild("Houses");
  h->localPosition = c;
  Quad(h, "Lawn", {0, 0, 0}, {4.6f, 10.4f}, Palette::GRASS.Tint(0.12f), -98, 0.5f);
  struct House {
    glm::vec3 at;
    Color roof;
  };
  for (const House& house :
       {House{{-0.9f, 0, 3.2f}, Palette::ROOF_RED}, House{{1.0f, 0, 0.6f}, Palette::ROOF_YELLOW},
        House{{-0.9f, 0, -2.0f}, Palette::ROOF_TEAL}}) {
    Quad(h, "Drive", house.at + glm::vec3(0.9f, 0, 0), {1.2f, 0.8f}, Palette::CONCRETE, -97);
    Box(h, "House", house.at + glm::vec3(0, 0.55f, 0), {1.5f, 1.1f, 1.4f}, Palette::WALL,
        house.roof);
    Box(h, "Roof", house.at + glm::vec3(0, 1.2f, 0), {1.6f, 0.2f, 0.8f}, house.roof.Shade(0.9f));
  }
  Tree(h, {1.2f, 0, 3.6f}, 1.1f);
  Tree(h, {1.4f, 0, -2.6f}, 0.9f);
  Tree(h, {-1.3f, 0, 0.6f}, 0.8f);
  Tree(h, {0.4f, 0, -4.2f}, 1.0f);
}

// The model faces +z, cab in front, because DemoTruck turns +z toward the direction of travel.
// `start` may exceed the path's length, since DemoTruck wraps it.
void Truck(Node* map, const std::vector<glm::vec3>& path, float start, Color cab, bool shadow) {
  Node* t = map->CreateChild("Truck");
  auto* drive = t->AddComponent<DemoTruck>();
  drive->path = path;
  drive->distance = start;
  drive->speed = 3.2f;
  // The quad is made either way and only its renderer is switched, so both settings give the same
  // node tree.
  Quad(t, "Shadow", {0.12f, 0.01f, -0.1f}, {1.15f, 2.7f}, Color::Hex(0x000000, 0.18f), -70, 0.3f)
      ->GetComponent<QuadRenderer>()
      ->SetEnabled(shadow);
  Box(t, "Cab", {0, 0.55f, 0.85f}, {0.95f, 0.8f, 0.8f}, cab, cab.Tint(0.15f));
  Box(t, "Glass", {0, 0.7f, 1.26f}, {0.8f, 0.3f, 0.04f}, Color::Hex(0x9BD8F5));
  Box(t, "Bed", {0, 0.35f, -0.35f}, {1.0f, 0.3f, 1.6f}, Palette::TRUCK_BED,
      Palette::TRUCK_BED.Tint(0.2f));
  for (float x : {-0.42f, 0.42f})
    for (float z : {0.85f, -0.75f})
      Box(t, "Wheel", {x, 0.16f, z}, {0.14f, 0.32f, 0.32f}, Color::Hex(0x2A2F38));
  // The bed's top is at 0.35 + 0.15 = 0.5, which is where the two by two load stands.
  for (int i = 0; i < 4; ++i)
    Cylinder(t, "Cargo", {-0.22f + (i % 2) * 0.44f, 0.5f, -0.7f + (i / 2) * 0.5f}, 0.18f, 0.42f,
             Palette::BARREL, Palette::BARREL_TOP, 10);
}

}  // namespace

void BuildWorldDemo(Scene& scene, const WorldDemoOptions& options) {
  RegisterBuiltInArt();
  Node* cameraNode = scene.CreateNode("Camera");
  cameraNode->SetTag("MainCamera");
  auto* camera = cameraNode->AddComponent<Camera>();
  camera->orthographicSize = 13.0f;
  camera->background = Palette::GRASS;
  // The right factor acts first: pitch by 52 degrees, then swing round the vertical by -28.
  glm::quat rotation = glm::angleAxis(glm::radians(-28.0f), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(52.0f), glm::vec3(1, 0, 0));
  cameraNode->localRotation = rotation;
  // Backs off 40 units along the view direction from the point (0, 0, -1), which puts the camera
  // about 31.5 up and keeps that point centred if the angles change.
  cameraNode->localPosition = glm::vec3(0, 0, -1.0f) - (rotation * glm::vec3(0, 0, 1)) * 40.0f;
  cameraNode->AddComponent<DemoCameraControl>();

  Node* map = scene.CreateNode("Map");
  Quad(map, "Meadow", {0, 0, 0}, {44, 64}, Palette::GRASS, -110);
  for (int i = 0; i < 18; ++i) {
    float x = (i % 2 ? 1 : -1) * (10.5f + (i % 3) * 1.4f);
    float z = -20 + i * 2.4f;
    Quad(map, "Patch", {x, 0, z}, {2.6f, 1.8f}, Palette::GRASS_DARK, -105, 0.8f);
  }
  Roads(map);
  Refinery(map, {-3.5f, 0, 6.5f});
  Station(map, {3.5f, 0, 6.5f});
  Warehouse(map, {-3.5f, 0, -6.5f});
  Houses(map, {3.5f, 0, -6.5f});
  for (int i = 0; i < 12; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    Tree(map, {side * (9.6f + (i % 3) * 0.7f), 0, -15.0f + i * 2.7f}, 0.9f + (i % 4) * 0.12f);
  }

  const float lane = 0.5f;
  // Runs half a unit inside the road's centre line, clockwise seen from above. DemoTruck joins the
  // last point to the first, so the first isn't repeated. A lap is 25 + 13 + 25 + 13 = 76 units.
  std::vector<glm::vec3> ring = {{-RING_X + lane, 0, -RING_Z + lane},
                                 {-RING_X + lane, 0, RING_Z - lane},
                                 {RING_X - lane, 0, RING_Z - lane},
                                 {RING_X - lane, 0, -RING_Z + lane}};
  const Color cabs[] = {Palette::TRUCK_CAB, Palette::ROOF_BLUE, Palette::ROOF_YELLOW,
                        Palette::ROOF_TEAL};
  // One speed for all trucks keeps their starting gaps of 20. Four leave 16 between the last and
  // the first; a fifth would start at 80, which wraps to 4.
  for (size_t i = 0; i < options.trucks; ++i)
    Truck(map, ring, 20.0f * i, cabs[i % 4], options.truckShadows);

  // Barrels fly between the yards' stock piles, in streams that cross the map.
  Node* barrels = scene.CreateNode("Barrels");
  const glm::vec3 yards[] = {{-4.5f, 0.3f, 11.5f},
                             {-3.5f, 0.3f, -9.0f},
                             {3.5f, 0.3f, 6.0f},
                             {3.0f, 0.3f, -3.0f},
                             {-6.5f, 0.3f, 0.5f}};
  // The fixed seed repeats the same draws on each run. Each barrel takes the same number of draws
  // in turn, so adding one shifts every value after it.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Each stream keeps one arc, so 2000 barrels read as ribbons over the map, not a cloud.
  constexpr size_t STREAMS = 20;
  float arcs[STREAMS];
  for (float& arc : arcs) arc = 2.5f + 3.5f * unit(random);
  for (size_t i = 0; i < options.barrels; ++i) {
    Node* b = barrels->CreateChild("Barrel");
    auto* flight = b->AddComponent<DemoBarrel>();
    size_t stream = i % STREAMS;
    // `from` runs through the five yards and stream / 5 adds a further 0 to 3 to the step of 1, so
    // no stream ends where it starts and the 20 streams cover each ordered pair once. Stream 7
    // goes from yard 2 to yard 4.
    size_t from = stream % 5, to = (from + 1 + stream / 5) % 5;
    // One offset of up to 0.3 per axis serves both ends, so a barrel's path is shifted but stays
    // parallel to its stream.
    glm::vec3 jitter(0.6f * (unit(random) - 0.5f), 0, 0.6f * (unit(random) - 0.5f));
    flight->from = yards[from] + jitter;
    flight->to = yards[to] + jitter;
    flight->duration = 3.0f + 0.4f * unit(random);
    flight->arcHeight = arcs[stream] + 0.3f * unit(random);
    flight->phase = unit(random);
    auto* sprite = b->AddComponent<SpriteRenderer>();
    sprite->sprite = "Sprites/World/Barrel";
    sprite->height = 0.5f;
  }

  if (options.hud) scene.CreateNode("Hud")->AddComponent<DemoHud>();
}

// The callback takes a scene alone, so a scene loaded by name gets the default options; other
// settings need a direct BuildWorldDemo call.
void RegisterWorldDemoScene() {
  SceneLoader::RegisterBuilder("WorldDemo", [](Scene& scene) { BuildWorldDemo(scene); });
}

}  // namespace FENK
