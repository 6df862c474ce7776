/*
 * Keeps a navigation mesh, a query object and a crowd in step with the registered agents. Setting
 * a mesh makes a new query and crowd, then places the agents and checks their pending
 * destinations; after that, each step advances the crowd and copies the results to the nodes. An
 * agent's _crowdIndex ties it to its slot in the crowd, and -1 means it has none. The agents are
 * raw pointers that this code does not own, and each holds a pointer back to the world it joined.
 */
#include "engine/navigation/NavigationWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {
namespace {

constexpr int MAX_PATH_POLYS = 1024;
// The crowd is initialised with this as its largest radius, so ParamsOf clamps agents to the same
// limit.
constexpr float MAX_AGENT_RADIUS = 2.0f;
// Half extents of a search box, not a radius: the search reaches 3 units each way along every
// axis, so a point in a corner of the box may be further away than that.
const float PLACEMENT_EXTENTS[3] = {NavigationWorld::PLACEMENT_REACH,
                                    NavigationWorld::PLACEMENT_REACH,
                                    NavigationWorld::PLACEMENT_REACH};

void FreeQuery(dtNavMeshQuery* q) { dtFreeNavMeshQuery(q); }
void FreeCrowd(dtCrowd* c) { dtFreeCrowd(c); }

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.05f, MAX_AGENT_RADIUS);
  p.height = std::max(0.1f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, a.speed);
  // Both ranges grow with the clamped radius: 0.5 gives 4 and 15, while an agent set to 3 counts
  // as 2 and gets 16 and 60.
  p.collisionQueryRange = p.radius * 8.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 1.5f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

float Distance(const float* a, const float* b) { return dtVdist(a, b); }

}  // namespace

NavigationWorld::NavigationWorld()
    : _query(dtAllocNavMeshQuery(), FreeQuery), _crowd(dtAllocCrowd(), FreeCrowd) {}

NavigationWorld::~NavigationWorld() {
  // An agent that outlives this object would otherwise keep a dangling pointer and an index into a
  // crowd that is gone.
  for (NavMeshAgent* a : _agents) {
    a->_world = nullptr;
    a->_crowdIndex = -1;
  }
  // The crowd and the query point into the mesh: they go first.
  _crowd.reset();
  _query.reset();
  _mesh.reset();
}

bool NavigationWorld::HasMesh() const { return _mesh != nullptr; }

void NavigationWorld::SetMesh(NavMeshPtr mesh) {
  // The old indices belong to the crowd discarded below. Left in place, they would make Place
  // return early and the agents would never join the new one.
  for (NavMeshAgent* a : _agents) a->_crowdIndex = -1;
  _crowd.reset(dtAllocCrowd());
  _query.reset(dtAllocNavMeshQuery());
  _mesh = std::move(mesh);
  if (!_mesh) return;
  if (dtStatusFailed(_query->init(_mesh.get(), 4096)) ||
      !_crowd->init(MAX_AGENTS, MAX_AGENT_RADIUS, _mesh.get())) {
    Log::Error("Navigation: the mesh could not be queried");
    _mesh.reset();
    return;
  }
  // Trucks look ahead further than the default, so they ease past each other early.
  dtObstacleAvoidanceParams avoid = *_crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  // Slot 0 is the one ParamsOf selects through obstacleAvoidanceType, so these settings reach the
  // agents placed below.
  _crowd->setObstacleAvoidanceParams(0, &avoid);
  for (NavMeshAgent* a : _agents)
    if (Place(*a) && a->_hasDestination) Request(*a);
}

std::optional<glm::vec3> NavigationWorld::NearestPoint(const glm::vec3& point) const {
  if (!_mesh) return std::nullopt;
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour can report success without finding a polygon in the box, which leaves ref at 0, so both
  // are tested.
  if (dtStatusFailed(
          _query->findNearestPoly(&point.x, PLACEMENT_EXTENTS, &filter, &ref, nearest)) ||
      ref == 0)
    return std::nullopt;
  return glm::vec3(nearest[0], nearest[1], nearest[2]);
}

std::optional<float> NavigationWorld::PathLength(const glm::vec3& from, const glm::vec3& to) const {
  if (!_mesh) return std::nullopt;
  dtQueryFilter filter;
  dtPolyRef start = 0, end = 0;
  float s[3], e[3];
  _query->findNearestPoly(&from.x, PLACEMENT_EXTENTS, &filter, &start, s);
  _query->findNearestPoly(&to.x, PLACEMENT_EXTENTS, &filter, &end, e);
  if (start == 0 || end == 0) return std::nullopt;
  std::vector<dtPolyRef> path(MAX_PATH_POLYS);
  int count = 0;
  dtStatus status =
      _query->findPath(start, end, s, e, &filter, path.data(), &count, MAX_PATH_POLYS);
  // Detour also succeeds with a partial path that ends at the polygon nearest the goal. Only a
  // path whose last polygon is the goal's own counts as a route.
  if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) || count == 0 ||
      path[static_cast<size_t>(count - 1)] != end)
    return std::nullopt;
  std::vector<float> straight(static_cast<size_t>(MAX_PATH_POLYS) * 3);
  int corners = 0;
  _query->findStraightPath(s, e, path.data(), count, straight.data(), nullptr, nullptr, &corners,
                           MAX_PATH_POLYS);
  float length = 0;
  // Corners are packed as x, y, z triples. For (0,0,0), (3,0,0) and (3,0,4) the sum is 3 + 4 = 7;
  // a single corner gives 0.
  for (int i = 1; i < corners; ++i) length += Distance(&straight[3 * (i - 1)], &straight[3 * i]);
  return length;
}

void NavigationWorld::Add(NavMeshAgent* agent) {
  if (agent->_world == this) return;
  agent->_world = this;
  _agents.push_back(agent);
  // Without a mesh the agent only joins the list, and SetMesh places it later.
  if (_mesh && Place(*agent) && agent->_hasDestination) Request(*agent);
}

void NavigationWorld::Remove(NavMeshAgent* agent) {
  if (agent->_world != this) return;
  // The slot is freed while the agent is still registered, so the crowd does not go on simulating
  // an agent nobody reads.
  Unplace(*agent);
  std::erase(_agents, agent);
  agent->_world = nullptr;
}

bool NavigationWorld::Place(NavMeshAgent& agent) {
  // An agent that already has a slot counts as placed, so a repeated call does not add it to the
  // crowd twice.
  if (!_mesh || agent._crowdIndex >= 0) return agent._crowdIndex >= 0;
  auto at = NearestPoint(agent.GetNode()->WorldPosition());
  if (!at) return false;
  dtCrowdAgentParams params = ParamsOf(agent);
  int index = _crowd->addAgent(&at->x, &params);
  if (index < 0) {
    Log::Warning("Navigation: more than " + std::to_string(MAX_AGENTS) + " agents; \"" +
                 agent.GetNode()->Name() + "\" stands still");
    return false;
  }
  agent._crowdIndex = index;
  // The node moves to the mesh point where the crowd starts the agent, so the two positions agree
  // before the first step.
  agent.GetNode()->SetWorldPosition(*at);
  return true;
}

void NavigationWorld::Unplace(NavMeshAgent& agent) {
  if (agent._crowdIndex >= 0 && _crowd) _crowd->removeAgent(agent._crowdIndex);
  agent._crowdIndex = -1;
}

void NavigationWorld::Request(NavMeshAgent& agent) {
  if (!_mesh) return;  // decided once a mesh arrives
  agent._arrived = false;
  // Unreachable is the assumption until a full path is found, so every exit before that point
  // leaves the right status behind.
  agent._status = NavPathStatus::Unreachable;
  if (agent._crowdIndex < 0) return;
  const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
  dtQueryFilter filter;
  dtPolyRef end = 0;
  float e[3];
  _query->findNearestPoly(&agent._destination.x, PLACEMENT_EXTENTS, &filter, &end, e);
  // The path starts from the polygon the crowd already tracks for this agent, so no second search
  // around its position is needed.
  dtPolyRef start = ag->corridor.getFirstPoly();
  if (end != 0 && start != 0) {
    std::vector<dtPolyRef> path(MAX_PATH_POLYS);
    int count = 0;
    // This path only decides whether the goal can be reached and is then dropped; the crowd plans
    // its own route from the target given below.
    dtStatus status =
        _query->findPath(start, end, ag->npos, e, &filter, path.data(), &count, MAX_PATH_POLYS);
    if (dtStatusSucceed(status) && !dtStatusDetail(status, DT_PARTIAL_RESULT) && count > 0 &&
        path[static_cast<size_t>(count - 1)] == end) {
      agent._status = NavPathStatus::Complete;
      agent._meshDestination = glm::vec3(e[0], e[1], e[2]);
    }
  }
  if (agent._status != NavPathStatus::Complete) {
    // Clears the target of an earlier request, or the agent would keep driving to the old
    // destination.
    _crowd->resetMoveTarget(agent._crowdIndex);
    return;
  }
  // A stopped or driving agent gets its new status and destination, but the crowd is not told to
  // move it.
  if (!agent._stopped && !agent._driving) _crowd->requestMoveTarget(agent._crowdIndex, end, e);
}

void NavigationWorld::UpdateParameters(NavMeshAgent& agent) {
  if (agent._crowdIndex < 0) return;
  dtCrowdAgentParams params = ParamsOf(agent);
  _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

void NavigationWorld::Step(float dt) {
  if (!_mesh || _agents.empty() || dt <= 0) return;
  _crowd->update(dt, nullptr);
  // Applying moves nodes only; agents added or removed meanwhile wait for the next step.
  for (NavMeshAgent* a : std::vector(_agents)) Apply(*a, dt);
}

void NavigationWorld::Apply(NavMeshAgent& agent, float dt) {
  if (agent._crowdIndex < 0) return;
  const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
  if (!ag->active) return;
  Node* node = agent.GetNode();
  node->SetWorldPosition(glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
  // The crowd works on a move request during its updates, so arrival is judged only once its
  // target is valid. Setting _arrived keeps this from running again until the next request.
  if (!agent._arrived && !agent._stopped && !agent._driving &&
      agent._status == NavPathStatus::Complete && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      agent.RemainingDistance() <= agent.stoppingDistance) {
    agent._arrived = true;
    _crowd->resetMoveTarget(agent._crowdIndex);
  }
  if (!agent.updateRotation) return;
  glm::vec2 v(ag->vel[0], ag->vel[2]);
  // At a near standstill the velocity gives no dependable direction, so the node keeps its
  // heading.
  if (glm::length(v) < 0.05f) return;
  // Heading about the vertical, +Z forward, turned at most angularSpeed per step.
  float target = std::atan2(v.x, v.y);
  glm::vec3 forward = node->WorldRotation() * glm::vec3(0, 0, 1);
  float current = std::atan2(forward.x, forward.z);
  // Wraps the difference to the shorter way round: from 170 to -170 degrees the raw value is -340,
  // which becomes 20.
  float delta = std::remainder(target - current, 2.0f * glm::pi<float>());
  // At 120 degrees per second and a step of 0.02 seconds, the turn is at most 2.4 degrees.
  float maxTurn = glm::radians(agent.angularSpeed) * dt;
  float turned = current + std::clamp(delta, -maxTurn, maxTurn);
  glm::quat world = glm::angleAxis(turned, glm::vec3(0, 1, 0));
  Node* parent = node->Parent();
  // The heading is in world space while localRotation is relative to the parent, so the parent's
  // rotation is taken out first. Any pitch or roll the node had is replaced.
  node->localRotation = parent ? glm::inverse(parent->WorldRotation()) * world : world;
}

}  // namespace engine
