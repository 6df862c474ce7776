/*
 * Hangs new and adopted nodes under one hidden root that the scene owns, and searches by name or
 * tag from the root's children down, so the root itself is not tested.
 */
#include "engine/core/Scene.h"

#include <functional>

namespace engine {

Scene::Scene(Engine* engine, std::string name)
    : _engine(engine), _name(std::move(name)), _root(std::make_unique<Node>("<" + _name + ">")) {
  _root->_scene = this;
}

Scene::~Scene() = default;

Node* Scene::CreateNode(std::string name) { return _root->CreateChild(std::move(name)); }

Node* Scene::Adopt(std::unique_ptr<Node> node) { return _root->AdoptChild(std::move(node)); }

Node* Scene::Find(std::string_view name) const {
  for (auto& child : _root->Children())
    if (Node* found = child->FindInSubtree(name)) return found;
  return nullptr;
}

Node* Scene::FindWithTag(std::string_view tag) const {
  std::function<Node*(Node*)> search = [&](Node* n) -> Node* {
    // A destroyed node is not returned, but its children are still searched.
    if (n->Tag() == tag && !n->IsDestroyed()) return n;
    for (auto& c : n->Children())
      if (Node* found = search(c.get())) return found;
    return nullptr;
  };
  for (auto& child : _root->Children())
    if (Node* found = search(child.get())) return found;
  return nullptr;
}

}  // namespace engine
