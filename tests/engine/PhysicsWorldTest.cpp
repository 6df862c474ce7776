/*
 * Places colliders in a scene, advances an Engine one fixed step at a time, and checks the trigger
 * events, ray hits and collider counts that result. The fixture owns the Engine, Box adds nodes to
 * its active scene, and a Listener records what one collider hears, in order. A typical test moves
 * a node, steps, then compares the recorded list, because overlaps are reported by a step and not
 * by the move. Ray queries are different: they are expected to use the node's position at the
 * moment of the call.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Records what a collider was told, by the other side's node name.
struct Listener {
  std::vector<std::string> events;
  // The collider is given the address of this listener, so the listener must stay in place for as
  // long as events can still arrive.
  void Watch(Collider* c) {
    c->OnTriggerEnter.Add(this, &Listener::Enter);
    c->OnTriggerExit.Add(this, &Listener::Exit);
  }
  // The name is copied out at once, so the record stays readable after the other node has been
  // destroyed.
  void Enter(Collider* other) { events.push_back("enter " + other->GetNode()->Name()); }
  void Exit(Collider* other) { events.push_back("exit " + other->GetNode()->Name()); }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // The size holds full edge lengths, not half extents: a box at y 2.5 with height 0.2 has its top
  // at 2.6.
  BoxCollider* Box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger,
                   bool kinematic) {
    Node* n = engine.ActiveScene().CreateNode(name);
    n->localPosition = at;
    auto* c = n->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    c->isKinematic = kinematic;
    return c;
  }
  // One fixed step of game time.
  void Step() { engine.Frame(FrameTime::FIXED_DELTA_TIME); }
  PhysicsWorld& World() { return engine.OwnedSystem<PhysicsWorld>(); }
  Engine engine;
};

TEST_F(PhysicsWorldTest, TruckDrivingThroughAReachAreaEntersAndLeavesOnceEachTime) {
  BoxCollider* area = Box("Area", {0, 0, 0}, {2, 1, 2}, true, false);
  BoxCollider* truck = Box("Truck", {-5, 0, 0}, {1, 1, 2}, true, true);
  Listener onArea, onTruck;
  onArea.Watch(area);
  onTruck.Watch(truck);
  // Drive east through the area, then back west through it again.
  std::vector<float> route;
  // The area spans x -1 to 1 and the truck adds half its width, so they overlap while x lies
  // between -1.5 and 1.5. Steps of 0.5 are exact in floating point, so the loop really reaches 5.
  for (float x = -5; x <= 5; x += 0.5f) route.push_back(x);
  // Starts at 5 again, so the truck rests for one step outside the area before turning back.
  for (float x = 5; x >= -5; x -= 0.5f) route.push_back(x);
  for (float x : route) {
    truck->GetNode()->localPosition.x = x;
    Step();
  }
  // The steps in the middle of each crossing, such as x -0.5, 0 and 0.5, must add nothing, since
  // the overlap merely continues.
  EXPECT_EQ(onTruck.events,
            (std::vector<std::string>{"enter Area", "exit Area", "enter Area", "exit Area"}));
  EXPECT_EQ(onArea.events,
            (std::vector<std::string>{"enter Truck", "exit Truck", "enter Truck", "exit Truck"}));
}

TEST_F(PhysicsWorldTest, OverlapFollowsTheTurnedVolumeNotItsBounds) {
  // A long thin area turned 45 degrees: its bounding square covers the corner spot, the bar
  // itself does not.
  BoxCollider* area = Box("Area", {0, 0, 0}, {8, 1, 0.4f}, true, false);
  // The turn about y sends local +x towards +x and -z, so the bar runs from about (-2.8, 2.8) to
  // (2.8, -2.8) in x and z. Its bounds reach about 2.97 on both axes.
  area->GetNode()->localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  // At (2.3, 2.3) the truck is within those bounds but about 3.25 from the bar's centre line, and
  // the bar is just 0.4 wide.
  BoxCollider* truck = Box("Truck", {2.3f, 0, 2.3f}, {0.5f, 1, 0.5f}, true, true);
  Listener onTruck;
  onTruck.Watch(truck);
  Step();
  EXPECT_TRUE(onTruck.events.empty());
  // About 2.83 along the bar from its centre, short of its half length of 4.
  truck->GetNode()->localPosition = {2.0f, 0, -2.0f};  // on the bar
  Step();
  EXPECT_EQ(onTruck.events, (std::vector<std::string>{"enter Area"}));
}

TEST_F(PhysicsWorldTest, RestingVolumesAndSolidPairsReportNothing) {
  Listener a;
  a.Watch(Box("A", {0, 0, 0}, {2, 2, 2}, true, false));
  Box("B", {0.5f, 0, 0}, {2, 2, 2}, true, false);  // two buildings' areas overlap
  BoxCollider* solidTruck = Box("Solid", {0, 0, 0.5f}, {1, 1, 1}, false, true);
  Box("Wall", {0, 0, 0.5f}, {1, 1, 1}, false, false);
  Listener solid;
  solid.Watch(solidTruck);
  Step();
  // The overlaps last through this second step, which must not report them again.
  Step();
  EXPECT_EQ(a.events, (std::vector<std::string>{"enter Solid"}))
      << "only the moving volume counts against a resting one";
  // The list also fixes the order: A was created before B and is expected first.
  EXPECT_EQ(solid.events, (std::vector<std::string>{"enter A", "enter B"}))
      << "a solid pair without a trigger side is silent";
}

TEST_F(PhysicsWorldTest, ReenabledInsideTheAreaEntersAgainAndDestroyInHandlerIsSafe) {
  BoxCollider* area = Box("Area", {0, 0, 0}, {4, 1, 4}, true, false);
  BoxCollider* truck = Box("Truck", {0, 0, 0}, {1, 1, 1}, true, true);
  Listener onTruck;
  onTruck.Watch(truck);
  Step();
  // Disabling ends the overlap without an exit event: the expected list has two enters with
  // nothing between them.
  truck->SetEnabled(false);
  Step();
  truck->SetEnabled(true);
  Step();
  EXPECT_EQ(onTruck.events, (std::vector<std::string>{"enter Area", "enter Area"}));

  // A handler that destroys the other side: the other side hears nothing afterwards.
  struct Destroyer {
    void Enter(Collider* other) { Object::Destroy(other->GetNode()); }
  } destroyer;
  BoxCollider* second = Box("Second", {10, 0, 0}, {1, 1, 1}, true, true);
  Listener onSecond;
  onSecond.Watch(second);
  // Added once the truck is already inside, so the truck's earlier enter does not reach this
  // handler and the second box is what triggers it.
  area->OnTriggerEnter.Add(&destroyer, &Destroyer::Enter);
  // Inside the area, which spans -2 to 2 in x and z. The handler therefore destroys this box while
  // its own overlap is being reported.
  second->GetNode()->localPosition = {1, 0, 1};
  Step();
  // One more step, so that a late exit or a leftover pair of the destroyed box would show.
  Step();
  EXPECT_TRUE(onSecond.events.empty());
  EXPECT_EQ(World().ColliderCount(), 2u);
  EXPECT_EQ(World().TriggerPairCount(), 1u);  // the first truck is still inside
}

TEST_F(PhysicsWorldTest, ShapesScaleWithTheirNode) {
  struct Case {
    const char* name;
    float scale;
    bool inside;
  };
  for (Case c : {Case{"sphere at scale 1", 1, false}, Case{"sphere at scale 3", 3, true}}) {
    // Its own engine for each case, so the pair count cannot include the previous sphere.
    Engine local;
    Node* n = local.ActiveScene().CreateNode("Sphere");
    n->localScale = glm::vec3(c.scale);
    auto* sphere = n->AddComponent<SphereCollider>();
    sphere->radius = 1;
    sphere->isTrigger = true;
    Node* probe = local.ActiveScene().CreateNode("Probe");
    // The capsule's near side is at x 2.5 - 0.2 = 2.3: beyond a sphere of radius 1, but within the
    // radius of 3 that the scale of 3 gives.
    probe->localPosition = {2.5f, 0, 0};
    auto* capsule = probe->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 1;
    // One side has to be kinematic, since two resting volumes form no reported pair.
    capsule->isKinematic = true;
    local.Frame(FrameTime::FIXED_DELTA_TIME);
    EXPECT_EQ(local.OwnedSystem<PhysicsWorld>().TriggerPairCount(), c.inside ? 1u : 0u) << c.name;
  }
}

TEST_F(PhysicsWorldTest, TapFindsTheNearestClickableThroughOthers) {
  Node* camNode = engine.ActiveScene().CreateNode("Camera");
  auto* camera = camNode->AddComponent<Camera>();
  camera->orthographicSize = 10;
  // Straight down from above.
  camNode->localPosition = {0, 50, 0};
  // The turn takes local +z to world -y, so the hits expected below need a camera that looks along
  // its own +z.
  camNode->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  glm::vec2 centre = glm::vec2(camera->PixelSize()) * 0.5f;

  // Heights along the ray: the building spans y 0 to 2, the roof 2.4 to 2.6 and the truck 2.5 to
  // 3.5, so the ray from y 50 meets the truck first.
  BoxCollider* building = Box("Building", {0, 1, 0}, {3, 2, 3}, false, false);
  building->clickable = true;
  BoxCollider* truck = Box("Truck", {0, 3, 0}, {1, 1, 1}, true, true);  // above, not clickable
  BoxCollider* roof = Box("Roof", {0, 2.5f, 0}, {1, 0.2f, 1}, false, false);
  roof->clickable = true;

  // No step has run yet, so new colliders must be found by rays straight away.
  auto hit = World().RaycastFromCamera(*camera, centre);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, roof) << "the truck above neither counts nor blocks";
  EXPECT_NEAR(hit->point.y, 2.6f, 1e-3f);

  roof->SetEnabled(false);
  hit = World().RaycastFromCamera(*camera, centre);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, building);

  building->GetNode()->localPosition.x = 40;  // moved without a step: the ray sees it moved
  EXPECT_FALSE(World().RaycastFromCamera(*camera, centre));
  // A plain ray also counts boxes that are not clickable. The truck is the one left on this line,
  // with the roof disabled and the building moved to x 40.
  auto any = World().Raycast({0, 50, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->collider, truck);
  EXPECT_FALSE(World().Raycast({0, 50, 0}, {0, 0, 0}, 100)) << "no direction, no ray";
}

TEST_F(PhysicsWorldTest, CollidersReadFromTemplatesAndSurviveEngineTeardown) {
  RegisterEngineComponents();
  Json json = Json::parse(R"({"name": "Stop", "children": [
      {"name": "Area", "position": [1, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 3]}}]},
      {"name": "Pole", "components": [
        {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 2, "clickable": true}}]},
      {"name": "Ball", "components": [{"type": "SphereCollider", "fields": {"radius": 2}}]}]})");
  std::string error;
  auto tree = Template::Build(json, "test", &error);
  ASSERT_TRUE(tree) << error;
  auto* box = tree->Find("Area")->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, glm::vec3(2, 1, 3));
  EXPECT_TRUE(tree->Find("Pole")->GetComponent<CapsuleCollider>()->clickable);

  // A single number where three are needed has to fail the build, and the error has to name the
  // field.
  Json bad = Json::parse(
      R"({"name": "X", "components": [{"type": "BoxCollider", "fields": {"size": 2}}]})");
  EXPECT_FALSE(Template::Build(bad, "bad", &error));
  EXPECT_NE(error.find("size"), std::string::npos) << error;

  {
    Engine local;
    // Ownership of the nodes moves into the scene, so the tree must not be used from here on.
    local.ActiveScene().Root()->AdoptChild(std::move(tree));
    local.Frame(FrameTime::FIXED_DELTA_TIME);
    EXPECT_EQ(local.OwnedSystem<PhysicsWorld>().ColliderCount(), 3u);
  }  // the scene and the world go together without touching freed colliders
}

}  // namespace
