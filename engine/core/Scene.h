#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Engine;

// A tree of nodes with a hidden root; its top-level nodes are the root's children.
class Scene {
 public:
  Scene(Engine* engine, std::string name);
  ~Scene();

  const std::string& Name() const { return _name; }
  Engine* GetEngine() const { return _engine; }
  Node* Root() const { return _root.get(); }
  Node* CreateNode(std::string name);
  Node* Adopt(std::unique_ptr<Node> node);
  // The first top-level node (or descendant) with this name.
  Node* Find(std::string_view name) const;
  Node* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    return _root->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    _root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

 private:
  Engine* _engine;
  std::string _name;
  std::unique_ptr<Node> _root;
};

}  // namespace engine
