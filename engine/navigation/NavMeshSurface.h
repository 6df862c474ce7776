#pragma once
// Builds the navigation mesh from every NavMeshSource below its node when it starts (the scene
// has loaded by then), and hands it to the engine's navigation. It starts before ordinary
// components, so the mesh exists before the first agent asks for a route.
#include <string>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  std::string TypeName() const override { return "NavMeshSurface"; }
  int ExecutionOrder() const override { return -900; }
  NavMeshBuildSettings settings;

  template <class V>
  void Fields(V& v) {
    settings.Fields(v);
  }

  // Builds again from the sources now under the node; false (logged, agents keep the old
  // mesh) when nothing drivable comes out.
  bool Build();
  const std::string& LastError() const { return _error; }

 protected:
  void Start() override { Build(); }

 private:
  std::string _error;
};

}  // namespace engine
