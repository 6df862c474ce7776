#pragma once
// Builds a Detour navigation mesh from world-space triangles with Recast (one tile).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"

class dtNavMesh;

namespace engine {

struct NavMeshGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;  // three vertex indices each, counter-clockwise seen from above
  // Adds the rectangle of `size` (x by z) on the plane of `transform`'s origin.
  void AddQuad(const glm::mat4& transform, const glm::vec2& size);
  bool Empty() const { return triangles.empty(); }
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
 public:
  // Null with `error` set when nothing walkable comes out (no geometry, all too small) or a
  // step fails; the message says which.
  static NavMeshPtr Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                          std::string* error);
};

}  // namespace engine
