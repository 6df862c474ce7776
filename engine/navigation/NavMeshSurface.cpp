/*
 * Gathers the sources under a node into one set of triangles, has a mesh built from it and passes
 * ownership to the engine's navigation. A failed build returns before that handover.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

bool NavMeshSurface::Build() {
  Engine* engine = GetEngine();
  if (engine == nullptr) return false;
  std::vector<NavMeshSource*> sources;
  GetNode()->GetComponentsInChildren(sources);
  NavMeshGeometry geometry;
  // A source without a size adds nothing but still counts in the logged number.
  for (NavMeshSource* source : sources) source->Collect(geometry);
  NavMeshPtr mesh = NavMeshBuilder::Build(geometry, settings, &_error);
  if (!mesh) {
    Log::Error("Navigation mesh of \"" + GetNode()->Name() + "\" (" +
               std::to_string(sources.size()) + " sources): " + _error);
    return false;
  }
  _error.clear();
  engine->OwnedSystem<NavigationWorld>().SetMesh(std::move(mesh));
  return true;
}

}  // namespace engine
