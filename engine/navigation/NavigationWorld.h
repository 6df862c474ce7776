#pragma once
// The navigation of one engine: the mesh, queries on it and the crowd of agents (DetourCrowd,
// with avoidance between agents). Reach it with `engine.OwnedSystem<NavigationWorld>()`. The
// crowd moves in the fixed step, after the components' FixedUpdate; agents that joined before
// a mesh existed start once one is set.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/navigation/NavMeshBuilder.h"

class dtNavMeshQuery;
class dtCrowd;

namespace engine {

class NavMeshAgent;

class NavigationWorld : public EngineSystem {
 public:
  // How far from the mesh a destination or an agent may lie and still be placed on it.
  static constexpr float PLACEMENT_REACH = 3.0f;
  static constexpr int MAX_AGENTS = 256;

  NavigationWorld();
  ~NavigationWorld() override;

  void FixedStep(Engine&, const FrameTime& time) override { Step(time.deltaTime); }
  void Step(float dt);

  // Replaces the mesh; agents are placed on the new one (null leaves them waiting).
  void SetMesh(NavMeshPtr mesh);
  bool HasMesh() const;
  // The nearest point of the mesh within the placement reach.
  std::optional<glm::vec3> NearestPoint(const glm::vec3& point) const;
  // Length of the shortest drive between two points; nothing when there is none.
  std::optional<float> PathLength(const glm::vec3& from, const glm::vec3& to) const;

  size_t AgentCount() const { return _agents.size(); }

 private:
  friend class NavMeshAgent;
  void Add(NavMeshAgent* agent);
  void Remove(NavMeshAgent* agent);
  bool Place(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  // Path check of a new destination; sets the agent's status and its crowd target.
  void Request(NavMeshAgent& agent);
  void Apply(NavMeshAgent& agent, float dt);
  void UpdateParameters(NavMeshAgent& agent);

  NavMeshPtr _mesh;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> _query;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> _crowd;
  std::vector<NavMeshAgent*> _agents;
};

}  // namespace engine
