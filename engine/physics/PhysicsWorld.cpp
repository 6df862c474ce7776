/*
 * Mirrors registered colliders into a Bullet collision world and answers overlaps and ray casts
 * from it. Sync copies node transforms and shapes across; Step and Raycast both run it first. Step
 * compares the touching pairs with those of the previous step to raise enter and exit events. A
 * collider's _slot is its index in `entries` and must be updated whenever an entry moves, while
 * pairs are keyed by serials that do not change.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Statics are tested against kinematic colliders only; kinematic ones against everything.
constexpr int STATIC_GROUP = 1;
constexpr int KINEMATIC_GROUP = 2;

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A shape of the collider's volume at the node's scale; zero or negative sizes shrink to a
// sliver instead of breaking the solver.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale) {
  constexpr float MIN = 1e-3f;
  glm::vec3 absScale = glm::abs(scale);
  // A sphere cannot be stretched, so it takes the largest axis: scale (1, 2, 1) doubles the
  // radius.
  float radialScale = std::max({absScale.x, absScale.y, absScale.z});
  switch (s.kind) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(MIN, s.radius * radialScale));
    case ColliderShape::Kind::Capsule: {
      float radius = std::max(MIN, s.radius * std::max(absScale.x, absScale.z));
      // Bullet wants the distance between the cap centres, not the full height: height 2 and
      // radius 0.5 give 1. When the height is scaled below two radii it is raised to that, the
      // distance is 0 and the capsule becomes a sphere.
      float height = std::max(s.height * absScale.y, 2 * radius);
      return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius));
    }
    case ColliderShape::Kind::Box:
    default: {
      // Bullet takes half edges: size 2 at scale 3 gives 3. The absolute values keep mirrored
      // nodes from producing negative extents.
      glm::vec3 half = glm::max(glm::abs(s.size) * absScale * 0.5f, glm::vec3(MIN));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The default margin rounds small boxes off; our boxes are exact.
      box->setMargin(0);
      return box;
    }
  }
}

}  // namespace

struct PhysicsWorld::Impl {
  // One registered collider with its Bullet object. `desc`, `scale` and `world` hold what was last
  // handed to Bullet, and Refresh compares against them to skip unchanged colliders.
  struct Entry {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    // Taken from nextSerial and not reused, so a stored pair cannot be mistaken for one with a
    // later collider, even though slots are reused.
    uint64_t serial = 0;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape desc;
    glm::vec3 scale{1.0f};
    glm::mat4 world{0.0f};
    bool kinematic = false;
  };
  // Two overlapping colliders. Ordering looks at the serials alone; the references let Step notice
  // a collider destroyed by a handler.
  struct Pair {
    uint64_t a = 0, b = 0;  // serials, a < b
    Ref<Collider> first, second;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };

  // The declaration order matters: each Bullet part receives the address of earlier ones, and
  // destruction runs in reverse, so the world goes first.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<Entry>> entries;
  std::vector<Pair> pairs;  // sorted
  uint64_t nextSerial = 1;

  // Bullet then refreshes bounds of active objects only. Sleeping statics depend on Sync to update
  // theirs.
  Impl() { world.setForceUpdateAllAabbs(false); }

  void Insert(Entry& e) {
    e.kinematic = e.collider->isKinematic;
    auto* o = e.object.get();
    if (e.kinematic) {
      o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      o->forceActivationState(DISABLE_DEACTIVATION);
      world.addCollisionObject(o, KINEMATIC_GROUP, STATIC_GROUP | KINEMATIC_GROUP);
    } else {
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      // Asleep: its bounds are refreshed only when its node moved.
      o->forceActivationState(ISLAND_SLEEPING);
      // Bullet tests a pair when each group is in the other's mask. Two statics give 1 & 2 = 0 and
      // are skipped; a static and a kinematic give 1 & 3 and 2 & 2, both non-zero.
      world.addCollisionObject(o, STATIC_GROUP, KINEMATIC_GROUP);
    }
  }

  // Reads the node's transform; true when the object's place or shape changed.
  bool Refresh(Entry& e) {
    Node* node = e.collider->GetNode();
    glm::mat4 m = node->WorldMatrix();
    ColliderShape desc = e.collider->Shape();
    if (e.shape && m == e.world && desc == e.desc) return false;
    // The column lengths of the matrix are the scale along each axis, so they are never negative;
    // a mirrored axis shows up in the directions below instead.
    glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                    glm::length(glm::vec3(m[2])));
    if (!e.shape || desc != e.desc || scale != e.scale) {
      auto shape = MakeShape(desc, scale);
      // The object gets the new shape before the move frees the old one, so it never points to a
      // destroyed shape.
      e.object->setCollisionShape(shape.get());
      e.shape = std::move(shape);
      e.desc = desc;
      e.scale = scale;
    }
    e.world = m;
    // The lower limit avoids dividing by zero when an axis is scaled to nothing.
    glm::vec3 right = glm::vec3(m[0]) / std::max(scale.x, 1e-6f);
    glm::vec3 up = glm::vec3(m[1]) / std::max(scale.y, 1e-6f);
    glm::vec3 forward = glm::vec3(m[2]) / std::max(scale.z, 1e-6f);
    // The centre passes through the full matrix and is therefore scaled as well: centre x 1 on an
    // unrotated node at x 10 with scale 2 ends at 12.
    glm::vec3 origin = glm::vec3(m * glm::vec4(desc.center, 1.0f));
    // btMatrix3x3 is filled row by row, so the three axes are spread out to become its columns.
    btMatrix3x3 b(right.x, up.x, forward.x, right.y, up.y, forward.y, right.z, up.z, forward.z);
    e.object->setWorldTransform(btTransform(b, ToBt(origin)));
    return true;
  }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& e : _impl->entries) {
    _impl->world.removeCollisionObject(e->object.get());
    // Colliders may outlive the world. Clearing the pointer stops their destructor from calling
    // Remove on a world that is gone.
    e->collider->_world = nullptr;
    e->collider->_slot = -1;
  }
}

void PhysicsWorld::Add(Collider* collider) {
  if (collider->_world == this) return;
  auto e = std::make_unique<Impl::Entry>();
  e->collider = collider;
  e->ref = Ref<Collider>(collider);
  e->serial = _impl->nextSerial++;
  e->object = std::make_unique<btCollisionObject>();
  e->object->setUserPointer(collider);
  // Has to precede Insert, because Bullet computes an object's bounds from its shape on adding it.
  // The collider must already be on a node.
  _impl->Refresh(*e);
  _impl->Insert(*e);
  collider->_world = this;
  collider->_slot = static_cast<int>(_impl->entries.size());
  _impl->entries.push_back(std::move(e));
}

void PhysicsWorld::Remove(Collider* collider) {
  if (collider->_world != this || collider->_slot < 0) return;
  auto& entries = _impl->entries;
  size_t slot = static_cast<size_t>(collider->_slot);
  uint64_t serial = entries[slot]->serial;
  _impl->world.removeCollisionObject(entries[slot]->object.get());
  // Forgetting the collider's pairs here is why the next Step raises no exit for them.
  std::erase_if(_impl->pairs,
                [serial](const Impl::Pair& p) { return p.a == serial || p.b == serial; });
  // The last entry fills the gap, which avoids shifting the rest. Removing slot 0 of three moves
  // the entry from slot 2 to slot 0 and rewrites its _slot; the last slot itself needs no move.
  if (slot + 1 != entries.size()) {
    entries[slot] = std::move(entries.back());
    entries[slot]->collider->_slot = static_cast<int>(slot);
  }
  entries.pop_back();
  collider->_world = nullptr;
  collider->_slot = -1;
}

void PhysicsWorld::Sync() {
  for (auto& e : _impl->entries) {
    // Group and mask are set when an object is added, so a changed isKinematic means taking it out
    // and inserting it again.
    if (e->collider->isKinematic != e->kinematic) {
      _impl->world.removeCollisionObject(e->object.get());
      _impl->Refresh(*e);
      _impl->Insert(*e);
      continue;
    }
    // Refresh stands first so that it runs for kinematic colliders too. Their bounds are left to
    // Bullet, which updates active objects during detection.
    if (_impl->Refresh(*e) && !e->kinematic) _impl->world.updateSingleAabb(e->object.get());
  }
}

void PhysicsWorld::Step() {
  Sync();
  _impl->world.performDiscreteCollisionDetection();

  std::vector<Impl::Pair> now;
  int manifolds = _impl->dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = _impl->dispatcher.getManifoldByIndexInternal(i);
    bool touching = false;
    for (int c = 0; c < m->getNumContacts() && !touching; ++c)
      touching = m->getContactPoint(c).getDistance() <= 0.0f;
    if (!touching) continue;
    auto* ca = static_cast<Collider*>(m->getBody0()->getUserPointer());
    auto* cb = static_cast<Collider*>(m->getBody1()->getUserPointer());
    if (ca == nullptr || cb == nullptr || ca->_slot < 0 || cb->_slot < 0) continue;
    Impl::Entry* ea = _impl->entries[static_cast<size_t>(ca->_slot)].get();
    Impl::Entry* eb = _impl->entries[static_cast<size_t>(cb->_slot)].get();
    if (!ea->collider->isTrigger && !eb->collider->isTrigger) continue;
    // The lower serial goes first, so a pair has the same key whichever body Bullet lists first.
    if (ea->serial > eb->serial) std::swap(ea, eb);
    now.push_back({ea->serial, eb->serial, ea->ref, eb->ref});
  }
  std::sort(now.begin(), now.end());
  // A pair may come from more than one manifold. set_difference counts duplicates, so a second
  // copy would look like a new overlap.
  now.erase(std::unique(
                now.begin(), now.end(),
                [](const Impl::Pair& x, const Impl::Pair& y) { return x.a == y.a && x.b == y.b; }),
            now.end());

  std::vector<Impl::Pair> entered, exited;
  // Both lists must be sorted. With 1-2 and 1-3 before and 1-3 and 2-3 now, 2-3 has entered and
  // 1-2 has exited.
  std::set_difference(now.begin(), now.end(), _impl->pairs.begin(), _impl->pairs.end(),
                      std::back_inserter(entered));
  std::set_difference(_impl->pairs.begin(), _impl->pairs.end(), now.begin(), now.end(),
                      std::back_inserter(exited));
  // Stored before any handler runs, so a Remove made inside a handler edits the current list while
  // the loops walk their own copies.
  _impl->pairs = std::move(now);

  // Handlers may disable or destroy colliders: each side is read through its reference again.
  for (auto& p : exited) {
    if (Collider* a = p.first.Get(); a && p.second) a->OnTriggerExit.Invoke(p.second.Get());
    if (Collider* b = p.second.Get(); b && p.first) b->OnTriggerExit.Invoke(p.first.Get());
  }
  for (auto& p : entered) {
    if (Collider* a = p.first.Get(); a && p.second) a->OnTriggerEnter.Invoke(p.second.Get());
    if (Collider* b = p.second.Get(); b && p.first) b->OnTriggerEnter.Invoke(p.first.Get());
  }
}

namespace {
// The closest hit, skipping colliders that are not clickable when only those count.
struct ClosestFiltered : btCollisionWorld::ClosestRayResultCallback {
  ClosestFiltered(const btVector3& from, const btVector3& to, bool clickableOnly)
      : ClosestRayResultCallback(from, to), _clickableOnly(clickableOnly) {
    m_collisionFilterMask = STATIC_GROUP | KINEMATIC_GROUP;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* collider = object ? static_cast<const Collider*>(object->getUserPointer()) : nullptr;
    // Rejected colliders are skipped before the exact ray test, so one that is not clickable
    // cannot hide a clickable one behind it.
    return collider != nullptr && (!_clickableOnly || collider->clickable);
  }
  bool _clickableOnly;
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, bool clickableOnly) {
  float length = glm::length(direction);
  // A zero direction cannot be normalised. The negated comparison also turns away a NaN distance.
  if (length <= 0 || !(maxDistance > 0)) return std::nullopt;
  // Brings in node movement since the last step, so the ray meets colliders where they are now.
  Sync();
  glm::vec3 to = origin + direction / length * maxDistance;
  ClosestFiltered callback(ToBt(origin), ToBt(to), clickableOnly);
  _impl->world.rayTest(ToBt(origin), ToBt(to), callback);
  if (!callback.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = static_cast<Collider*>(callback.m_collisionObject->getUserPointer());
  hit.point = ToGlm(callback.m_hitPointWorld);
  // The fraction runs from 0 to 1 along the ray: 0.25 with maxDistance 40 is a distance of 10.
  hit.distance = callback.m_closestHitFraction * maxDistance;
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::RaycastFromCamera(const Camera& camera,
                                                          const glm::vec2& screen) {
  // An orthographic ray starts on the near plane; the map lies far in front of it.
  constexpr float REACH = 10000.0f;
  return Raycast(camera.ScreenToWorld(screen), camera.Forward(), REACH, true);
}

size_t PhysicsWorld::ColliderCount() const { return _impl->entries.size(); }
// Pairs found by the last Step, less those of colliders removed since.
size_t PhysicsWorld::TriggerPairCount() const { return _impl->pairs.size(); }

}  // namespace engine
