#pragma once
// The "WorldDemo" development scene: a small hub map (roads, a refinery, a filling station,
// warehouses, houses, trees), trucks driving the ring road and 2000 barrels flying between
// yards, under a camera the player pans with a finger and zooms with a pinch or the wheel.
// It shows the world renderer's look and is what the world benchmark measures.
#include <cstddef>

namespace engine {
class Scene;
}  // namespace engine

namespace FENK {

struct WorldDemoOptions {
  size_t barrels = 2000;
  size_t trucks = 4;
  bool hud = true;           // the currency bar over the map
  bool truckShadows = true;  // soft shadows under the trucks, moving with them
};

// Registers the scene under "WorldDemo" with the scene loader.
void RegisterWorldDemoScene();
// Builds the demo into `scene` (benchmarks build variants this way).
void BuildWorldDemo(engine::Scene& scene, const WorldDemoOptions& options = {});

}  // namespace FENK
