#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

// A node of a scene tree: name, tag, active flag, ordered children, transform and components.
// Children are owned by their parent; the last child is drawn on top.
class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }

  bool IsActiveSelf() const { return _active; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  // Live: inside a scene (not a detached template under construction).
  Scene* GetScene() const;
  bool IsLive() const { return GetScene() != nullptr; }

  Node* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
  size_t ChildCount() const { return _children.size(); }
  Node* Child(size_t index) const { return _children[index].get(); }
  Node* CreateChild(std::string name);
  // Moves this node under `parent` (at `index`, or last when negative); keeps local transform.
  void SetParent(Node* parent, int index = -1);
  // Adopts a detached node (built by a template) as the child at `index` (last when negative).
  Node* AdoptChild(std::unique_ptr<Node> child, int index = -1);
  std::unique_ptr<Node> DetachFromParent();
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A child path like "Panel/Button"; empty finds this node.
  Node* Find(std::string_view path) const;
  // Depth-first search of this subtree (this node included) by name.
  Node* FindInSubtree(std::string_view name);
  // Path from `root` down to this node, as Find() takes it; empty when this is `root`.
  std::string PathFrom(const Node* root) const;

  // Transform.
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  void SetWorldPosition(const glm::vec3& position);
  glm::quat WorldRotation() const;

  // Components.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (auto& c : _components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
    return result;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n != nullptr; n = n->_parent)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Kept across scene loads; only for nodes at the top of a scene.
  bool IsDontDestroyOnLoad() const { return _dontDestroyOnLoad; }

 protected:
  void MarkDestroyed() override;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  void RefreshSubtree();  // after activation, parenting or going live
  bool ParentAddsNothing() const;
  void AwakeSubtree();
  void EnableSubtree();
  void RemoveDeleted();   // end of frame: frees destroyed components and children
  void MarkSubtree();
  void RunDestroyCallbacks();

  std::string _name;
  std::string _tag;
  bool _active = true;
  bool _dontDestroyOnLoad = false;
  Node* _parent = nullptr;
  Scene* _scene = nullptr;  // set on scene roots only
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
