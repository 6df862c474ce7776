/*
 * Keeps the scene tree: ownership of children and components, lookup by name or path, transforms
 * and the lifecycle walks. Whether a node is live is not stored but found by climbing to a root
 * that has a scene. Activation and adoption therefore end in RefreshSubtree, which first wakes and
 * then enables or disables components to match the new state. Destruction marks a whole subtree at
 * once but queues only its top node, and the engine runs the callbacks and frees it later.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  // Components first: they may still look at their node's children in OnDestroy-free teardown.
  _components.clear();
  _children.clear();
}

bool Node::IsActiveInHierarchy() const {
  for (const Node* n = this; n != nullptr; n = n->_parent)
    if (!n->_active) return false;
  return true;
}

// Only a scene's root stores the pointer, so a detached subtree gives null.
Scene* Node::GetScene() const {
  const Node* n = this;
  while (n->_parent != nullptr) n = n->_parent;
  return n->_scene;
}

void Node::SetActive(bool active) {
  if (_active == active) return;
  _active = active;
  RefreshSubtree();
}

Node* Node::CreateChild(std::string name) {
  return AdoptChild(std::make_unique<Node>(std::move(name)));
}

// An index past the end appends: with three children, 1 makes the child second, while 3 or -1 puts
// it last.
Node* Node::AdoptChild(std::unique_ptr<Node> child, int index) {
  Node* raw = child.get();
  raw->_parent = this;
  if (index < 0 || index >= static_cast<int>(_children.size())) {
    _children.push_back(std::move(child));
  } else {
    _children.insert(_children.begin() + index, std::move(child));
  }
  // Must follow the linking above, since liveness and activity are read through the parent chain.
  raw->RefreshSubtree();
  return raw;
}

// Hands ownership to the caller, so dropping the result deletes the subtree. No lifecycle callback
// runs here; SetParent leaves that to AdoptChild.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (_parent == nullptr) return nullptr;
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  _parent = nullptr;
  return self;
}

// A null parent changes nothing, and the current parent with an index of 0 or more only reorders.
// A node without a parent is left alone, as nobody in the tree can hand over its ownership.
void Node::SetParent(Node* parent, int index) {
  if (parent == nullptr || parent == _parent) {
    if (parent == _parent && index >= 0) SetSiblingIndex(index);
    return;
  }
  auto self = DetachFromParent();
  if (!self) return;
  parent->AdoptChild(std::move(self), index);
}

int Node::SiblingIndex() const {
  if (_parent == nullptr) return 0;
  auto& siblings = _parent->_children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  int from = SiblingIndex();
  int last = static_cast<int>(siblings.size()) - 1;
  // The index is the final position, counted after removal: moving A to 2 in [A, B, C] leaves [B,
  // C], then gives [B, C, A].
  int to = std::clamp(index, 0, last);
  if (from == to) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

// The large index is clamped to the last position.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows one path part per round: "Panel/Button" picks the child Panel, then looks for Button in
// it. The first undestroyed child of a name is taken, with no return to later namesakes if the
// rest of the path fails.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : current->_children)
      if (c->_name == part && !c->IsDestroyed()) {
        next = c.get();
        break;
      }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

Node* Node::FindInSubtree(std::string_view name) {
  if (_name == name && !IsDestroyed()) return this;
  for (auto& c : _children)
    if (Node* found = c->FindInSubtree(name)) return found;
  return nullptr;
}

// Builds the path from the leaf upward, leaving out the root. If the given root is not an
// ancestor, the path runs up to the topmost node and includes its name.
std::string Node::PathFrom(const Node* root) const {
  std::string path;
  for (const Node* n = this; n != nullptr && n != root; n = n->_parent)
    path = path.empty() ? n->_name : n->_name + "/" + path;
  return path;
}

glm::mat4 Node::LocalMatrix() const {
  // Built in place: thousands of flying barrels ask for it every frame.
  glm::mat3 r = glm::mat3_cast(localRotation);
  // Scaling the rotation's columns and placing the position in the fourth equals translation *
  // rotation * scale, without two matrix products.
  return glm::mat4(glm::vec4(r[0] * localScale.x, 0.0f), glm::vec4(r[1] * localScale.y, 0.0f),
                   glm::vec4(r[2] * localScale.z, 0.0f), glm::vec4(localPosition, 1.0f));
}

bool Node::ParentAddsNothing() const {
  // The hidden scene root has the identity transform.
  return _parent == nullptr || _parent->_scene != nullptr;
}

glm::mat4 Node::WorldMatrix() const {
  return ParentAddsNothing() ? LocalMatrix() : _parent->WorldMatrix() * LocalMatrix();
}

glm::vec3 Node::WorldPosition() const {
  if (ParentAddsNothing()) return localPosition;
  // The node's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return glm::vec3(_parent->WorldMatrix() * glm::vec4(localPosition, 1.0f));
}

glm::quat Node::WorldRotation() const {
  return _parent != nullptr ? _parent->WorldRotation() * localRotation : localRotation;
}

void Node::SetWorldPosition(const glm::vec3& position) {
  if (ParentAddsNothing()) {
    localPosition = position;
    return;
  }
  // Brings the world point into the parent's space, which needs a parent matrix that can be
  // inverted.
  glm::mat4 inverse = glm::inverse(_parent->WorldMatrix());
  localPosition = glm::vec3(inverse * glm::vec4(position, 1.0f));
}

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_node = this;
  _components.push_back(std::move(component));
  // Comes last because the state depends on the node, which must already be set and own the
  // component.
  raw->RefreshState();
  return raw;
}

// Does nothing on a detached tree, so a template can be built without callbacks. After
// deactivation the wake pass stops at once, and the enable pass brings the components up to date.
void Node::RefreshSubtree() {
  if (!IsLive()) return;
  // Every component of the subtree wakes before any is enabled, so Awake may wire references
  // to siblings and children that OnEnable then uses.
  AwakeSubtree();
  EnableSubtree();
}

// Inactive branches are skipped whole and wake when they are activated.
void Node::AwakeSubtree() {
  if (!_active || IsDestroyed()) return;
  // Indexed with the size read each round, because Awake may add components or children and
  // reallocate these vectors.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (!c->_awoken && !c->IsDestroyed()) {
      // Set before the callback, so a nested refresh from inside Awake does not wake the component
      // twice.
      c->_awoken = true;
      if (Engine* engine = c->GetEngine(); engine != nullptr && !c->_registered)
        engine->RegisterComponent(c);
      c->Awake();
    }
  }
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->AwakeSubtree();
}

// Unlike the wake pass, this one enters inactive nodes too, since their components may have to be
// disabled.
void Node::EnableSubtree() {
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshState();
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->EnableSubtree();
}

// Marking everything now makes each Ref into the subtree read empty at once, though the objects
// still exist.
void Node::MarkSubtree() {
  _destroyed = true;
  for (auto& c : _components) c->_destroyed = true;
  for (auto& child : _children) child->MarkSubtree();
}

void Node::MarkDestroyed() {
  MarkSubtree();
  // Only the top node is queued, as freeing it frees its descendants. Outside a scene there is no
  // queue, and the node stays with its owner.
  if (Engine* engine = GetScene() ? GetScene()->GetEngine() : nullptr) {
    engine->MarkForDeletion(this);
  }
}

void Node::RunDestroyCallbacks() {
  for (auto& c : _components) c->RunDestroyCallbacks();
  for (auto& child : _children) child->RunDestroyCallbacks();
}

void Node::RemoveDeleted() {
  for (auto& c : _components)
    if (c->IsDestroyed()) c->RunDestroyCallbacks();
  std::erase_if(_components, [](const auto& c) { return c->IsDestroyed(); });
  // Children are visited before the destroyed ones are erased, so destroyed components below them
  // get their callbacks first.
  for (auto& child : _children) child->RemoveDeleted();
  std::erase_if(_children, [](const auto& c) { return c->IsDestroyed(); });
}

}  // namespace engine
