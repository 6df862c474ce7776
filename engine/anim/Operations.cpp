/*
 * Lets content call methods of components, or of the node itself, by name. Registration fills two
 * tables: one holds a list of calls per name for components, the other a single function per name
 * for nodes. Invoke tries the components first and turns to the node table only when none of them
 * ran the name and no component type was asked for.
 */
#include "engine/anim/Operations.h"

namespace engine {

// The table is created on first use, so types can register from static initialisers in other
// source files whatever the order in which those run.
std::map<std::string, std::vector<Operations::Call>>& Operations::Table() {
  static std::map<std::string, std::vector<Call>> table;
  return table;
}

std::map<std::string, std::function<void(Node&, const Operations::Arg&)>>& Operations::NodeTable() {
  static std::map<std::string, std::function<void(Node&, const Arg&)>> table = {
      {"SetActive", [](Node& node, const Arg& arg) { node.SetActive(Convert<bool>(arg)); }},
  };
  return table;
}

// Registering a name again replaces the earlier node operation, whereas Add below keeps each call
// registered under a name.
void Operations::RegisterNodeOperation(const std::string& name,
                                       std::function<void(Node&, const Arg&)> operation) {
  NodeTable()[name] = std::move(operation);
}

void Operations::Add(const std::string& name, Call call) {
  Table()[name].push_back(std::move(call));
}

bool Operations::Exists(const std::string& name) {
  return Table().count(name) > 0 || NodeTable().count(name) > 0;
}

int Operations::Invoke(Node& node, const std::string& name, const Arg& arg,
                       const std::string& componentType) {
  auto it = Table().find(name);
  if (it == Table().end()) {
    auto nodeOp = NodeTable().find(name);
    // A node operation is not a component's, so a request for a specific component type returns 0
    // here.
    if (nodeOp == NodeTable().end() || !componentType.empty()) return 0;
    nodeOp->second(node, arg);
    return 1;
  }
  // A snapshot of the components: an operation may add or destroy components of the node.
  std::vector<Ref<Component>> components;
  for (auto& c : node.Components()) components.emplace_back(c.get());
  int count = 0;
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    if (!componentType.empty() && c->TypeName() != componentType) continue;
    // One call per component even when a base and a derived type both register the name.
    for (auto& call : it->second) {
      // A call returns false when its dynamic_cast shows that the component is not of the
      // registered type; the next call is then tried. The first that fits counts as one run and
      // ends the search for this component.
      if (call(*c, arg)) {
        ++count;
        break;
      }
    }
  }
  // The name is registered for some component type, but no component of this node took it, so a
  // node operation of the same name gets its turn.
  if (count == 0 && componentType.empty()) {
    if (auto nodeOp = NodeTable().find(name); nodeOp != NodeTable().end()) {
      nodeOp->second(node, arg);
      return 1;
    }
  }
  return count;
}

}  // namespace engine
