#pragma once

namespace engine {

// How a navigation mesh is cut from its sources, in world units. A smaller cell follows the
// road edges more closely and costs more to build.
struct NavMeshBuildSettings {
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  // Kept clear along every edge: the centre of an agent never comes closer to the kerb.
  float agentRadius = 0.3f;
  float agentHeight = 1.0f;
  float agentMaxClimb = 0.3f;
  float agentMaxSlope = 45.0f;  // degrees
  float minRegionArea = 4.0f;   // in cells; smaller islands are dropped

  template <class V>
  void Fields(V& v) {
    v("cellSize", cellSize);
    v("cellHeight", cellHeight);
    v("agentRadius", agentRadius);
    v("agentHeight", agentHeight);
    v("agentMaxClimb", agentMaxClimb);
    v("agentMaxSlope", agentMaxSlope);
    v("minRegionArea", minRegionArea);
  }
};

}  // namespace engine
