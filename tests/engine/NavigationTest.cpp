/*
 * Drives agents over small road layouts and checks where they go and what they report. The fixture
 * builds the roads as nodes under one surface and adds agents, then steps the engine by its fixed
 * frame time, which is when the mesh gets built and the agents move. A shared driving loop also
 * checks that an agent never leaves the roads. The tests cover routes, unreachable goals,
 * stopping, passing, speed changes and rebuilding the mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;

namespace {

struct Strip {
  glm::vec2 center, size;  // x, z
  // Height is ignored, and center.y and size.y are measured along z. The slack widens the strip on
  // all four sides.
  bool Contains(glm::vec3 p, float slack) const {
    return std::abs(p.x - center.x) <= size.x / 2 + slack &&
           std::abs(p.z - center.y) <= size.y / 2 + slack;
  }
};

class NavigationTest : public ::testing::Test {
 protected:
  // Roads under one surface; the surface builds when the next frame starts it.
  NavMeshSurface* Roads(const std::vector<Strip>& strips) {
    Node* map = engine.ActiveScene().CreateNode("Map");
    for (const Strip& s : strips) {
      Node* road = map->CreateChild("Road");
      road->localPosition = {s.center.x, 0, s.center.y};
      road->AddComponent<NavMeshSource>()->size = s.size;
    }
    // Kept for DriveUntilArrived, which judges positions by these strips and not by the mesh. A
    // further call replaces them.
    _strips = strips;
    return map->AddComponent<NavMeshSurface>();
  }
  NavMeshAgent* Agent(glm::vec3 at, float speed = 3.0f) {
    Node* n = engine.ActiveScene().CreateNode("Truck");
    n->localPosition = at;
    auto* a = n->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->stoppingDistance = 0.3f;
    return a;
  }
  void Step() { engine.Frame(FrameTime::FIXED_DELTA_TIME); }
  // Steps until the agent is within its stopping distance of a reached route end; false after
  // `seconds`. Every position on the way must lie on a road.
  bool DriveUntilArrived(NavMeshAgent* a, float seconds) {
    // 150 steps make 3 s in these tests, so 20 s allow about 1000 steps before giving up.
    for (int i = 0; i < static_cast<int>(seconds / FrameTime::FIXED_DELTA_TIME); ++i) {
      Step();
      glm::vec3 p = a->GetNode()->WorldPosition();
      bool onRoad = std::any_of(_strips.begin(), _strips.end(),
                                [&](const Strip& s) { return s.Contains(p, 0.05f); });
      EXPECT_TRUE(onRoad) << "left the road at " << p.x << ", " << p.z;
      if (!onRoad) return false;
      // The pending check comes first, so a distance read before the route is planned cannot pass
      // for an arrival.
      if (!a->PathPending() && a->RemainingDistance() <= a->stoppingDistance) return true;
    }
    return false;
  }
  NavigationWorld& World() { return engine.OwnedSystem<NavigationWorld>(); }
  Engine engine;
  std::vector<Strip> _strips;
};

// An L: a street along x and one up along z from its east end.
const std::vector<Strip> L_ROADS = {{{0, 0}, {20, 2}}, {{9, 10}, {2, 20}}};

TEST_F(NavigationTest, DrivesRoundTheCornerOnTheRoadAndStopsAtTheDestination) {
  // The first street covers x -10 to 10 and z -1 to 1, the second x 8 to 10 and z 0 to 20. They
  // overlap around (9, 0), which makes them one connected area.
  Roads(L_ROADS);
  NavMeshAgent* truck = Agent({-9, 0, 0});
  glm::vec3 goal{9, 0, 18};
  truck->SetDestination(goal);
  EXPECT_TRUE(truck->PathPending()) << "nothing planned before the mesh is built";
  Step();
  ASSERT_TRUE(World().HasMesh());
  EXPECT_EQ(truck->PathStatus(), NavPathStatus::Complete);
  Step();
  EXPECT_FALSE(truck->PathPending());
  float straight = glm::distance(truck->GetNode()->WorldPosition(), goal);
  // The straight line is about 25.5 long and the way round about 36, so the bound of roughly 30.5
  // lies between the two.
  EXPECT_GT(truck->RemainingDistance(), straight * 1.2f) << "counts the way round the corner";
  ASSERT_TRUE(DriveUntilArrived(truck, 20));
  EXPECT_LT(glm::distance(truck->GetNode()->WorldPosition(), goal), 0.5f);
  // Facing north, the way it drove in.
  glm::vec3 forward = truck->GetNode()->WorldRotation() * glm::vec3(0, 0, 1);
  // On level ground this is the cosine of the angle to the z axis, so the truck may be off by
  // about 26 degrees.
  EXPECT_GT(forward.z, 0.9f);
  auto length = World().PathLength({-9, 0, 0}, goal);
  ASSERT_TRUE(length);
  // 18 along x and 18 along z; the tolerance covers a path that cuts the corner.
  EXPECT_NEAR(*length, 18 + 18, 2.0f);
}

TEST_F(NavigationTest, AnUnreachableDestinationIsReportedAndTheAgentWaitsWhereItIs) {
  // Two streets with a gap of grass between them.
  Roads({{{0, 0}, {10, 2}}, {{0, 10}, {10, 2}}});
  NavMeshAgent* truck = Agent({-4, 0, 0});
  // Builds the mesh first, so that SetDestination can give its verdict at once in the loop below.
  Step();
  glm::vec3 start = truck->GetNode()->WorldPosition();
  glm::quat heading = truck->GetNode()->WorldRotation();
  struct Case {
    const char* what;
    glm::vec3 target;
  };
  // The first goal lies on a road with no connection to the agent's. The second is 29 beyond the
  // edge of the nearest road, so no road point is close to it.
  for (Case c : {Case{"the other street", {0, 0, 10}}, Case{"far out in the grass", {0, 0, 40}}}) {
    truck->SetDestination(c.target);
    EXPECT_EQ(truck->PathStatus(), NavPathStatus::Unreachable) << c.what;
    EXPECT_FALSE(truck->PathPending()) << c.what;
    EXPECT_EQ(truck->RemainingDistance(), NavMeshAgent::INFINITE_DISTANCE) << c.what;
    for (int i = 0; i < 150; ++i) Step();
    // Compared exactly, because an agent without a route must not drift at all. The second case
    // relies on this too, as it reuses the same start.
    EXPECT_EQ(truck->GetNode()->WorldPosition(), start) << c.what;
    EXPECT_EQ(truck->GetNode()->WorldRotation(), heading) << c.what << ": never spins";
  }
  // A reachable destination afterwards is driven to as usual.
  truck->SetDestination({4, 0, 0});
  EXPECT_EQ(truck->PathStatus(), NavPathStatus::Complete);
  EXPECT_TRUE(DriveUntilArrived(truck, 10));
}

TEST_F(NavigationTest, StoppedAgentHoldsItsPlaceAndResumesToTheSameDestination) {
  Roads(L_ROADS);
  NavMeshAgent* truck = Agent({-9, 0, 0});
  truck->SetDestination({9, 0, 18});
  // One second at speed 3 covers at most 3 units, so the truck is stopped well before the corner.
  for (int i = 0; i < 50; ++i) Step();
  truck->Stop();
  glm::vec3 held = truck->GetNode()->WorldPosition();
  EXPECT_EQ(truck->Velocity(), glm::vec3(0.0f));
  for (int i = 0; i < 50; ++i) Step();
  EXPECT_LT(glm::distance(truck->GetNode()->WorldPosition(), held), 0.01f);
  truck->Resume();
  EXPECT_TRUE(DriveUntilArrived(truck, 20));
  // Stop, then resume at once: nothing lost either.
  truck->SetDestination({-9, 0, 0});
  // No frame runs between the two calls, so the new destination must survive a stop that never
  // took effect in a step.
  truck->Stop();
  truck->Resume();
  EXPECT_TRUE(DriveUntilArrived(truck, 20));
}

TEST_F(NavigationTest, OncomingTrucksPassEachOtherWithoutOverlapping) {
  Roads({{{0, 0}, {30, 3}}});
  // The two start 0.2 apart across the road, so they do not meet exactly head on.
  NavMeshAgent* east = Agent({-13, 0, 0.1f});
  NavMeshAgent* west = Agent({13, 0, -0.1f});
  east->radius = west->radius = 0.5f;
  east->SetDestination({13, 0, 0});
  west->SetDestination({-13, 0, 0});
  float closest = 100;
  bool eastDone = false, westDone = false;
  for (int i = 0; i < 1000 && !(eastDone && westDone); ++i) {
    Step();
    closest = std::min(
        closest, glm::distance(east->GetNode()->WorldPosition(), west->GetNode()->WorldPosition()));
    // Stays true once reached, so a truck nudged away later by the other still counts as arrived.
    // 0.3 is the stopping distance set by Agent.
    eastDone = eastDone || (!east->PathPending() && east->RemainingDistance() <= 0.3f);
    westDone = westDone || (!west->PathPending() && west->RemainingDistance() <= 0.3f);
  }
  EXPECT_TRUE(eastDone && westDone);
  // The radii add up to 1.0, so the bound leaves 0.2 of give.
  EXPECT_GT(closest, 0.8f) << "two trucks of radius 0.5 kept apart";
}

TEST_F(NavigationTest, SpeedChangesTakeEffectOnTheWay) {
  Roads({{{0, 0}, {60, 2}}});
  NavMeshAgent* truck = Agent({-29, 0, 0}, 2.0f);
  truck->SetDestination({29, 0, 0});
  for (int i = 0; i < 150; ++i) Step();  // 3 s
  float slow = truck->GetNode()->WorldPosition().x + 29;
  // 3 s at speed 2 make 6 units; the tolerance covers the time taken to get up to speed.
  EXPECT_NEAR(slow, 6.0f, 0.6f);
  truck->speed = 4.0f;
  // The speed is a plain field, so the agent is told of the new value by this call.
  truck->RefreshParameters();
  for (int i = 0; i < 150; ++i) Step();
  // Takes off the first stretch, leaving what was covered since the change: 3 s at speed 4, or 12
  // units.
  float fast = truck->GetNode()->WorldPosition().x + 29 - slow;
  EXPECT_NEAR(fast, 12.0f, 0.8f);
  EXPECT_NEAR(glm::length(truck->Velocity()), 4.0f, 0.05f);
}

TEST_F(NavigationTest, AgentsWaitForTheMeshAndSurviveItsRebuild) {
  // Created before there is any surface, so the request has to wait instead of failing as
  // unreachable.
  NavMeshAgent* early = Agent({-9, 0, 0});
  early->SetDestination({9, 0, 18});
  Step();
  EXPECT_TRUE(early->PathPending());
  EXPECT_FALSE(early->IsOnMesh());
  NavMeshSurface* surface = Roads(L_ROADS);
  for (int i = 0; i < 100; ++i) Step();
  EXPECT_TRUE(early->IsOnMesh());
  // 100 steps are 2 s, at most 6 units of a route of about 36, so the mesh is replaced with most
  // of the drive still ahead.
  ASSERT_TRUE(surface->Build());  // a rebuild in mid-route
  EXPECT_TRUE(DriveUntilArrived(early, 20));
}

TEST_F(NavigationTest, ASurfaceWithoutRoadsSaysSoAndKeepsNoMesh) {
  NavMeshSurface* surface = Roads({});
  Step();
  EXPECT_FALSE(World().HasMesh());
  EXPECT_NE(surface->LastError().find("no drivable geometry"), std::string::npos);
  // Roads narrower than the clearance kept from their edges leave nothing either.
  Node* narrow = surface->GetNode()->CreateChild("Path");
  // The clearance comes off both sides, so 0.2 or more on each leaves nothing of a width of 0.4.
  narrow->AddComponent<NavMeshSource>()->size = {10, 0.4f};
  EXPECT_FALSE(surface->Build());
  EXPECT_FALSE(World().HasMesh());
}

}  // namespace
