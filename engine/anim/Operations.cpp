#include "engine/anim/Operations.h"

namespace engine {

std::map<std::string, std::vector<Operations::Call>>& Operations::Table() {
  static std::map<std::string, std::vector<Call>> table;
  return table;
}

void Operations::Add(const std::string& name, Call call) {
  Table()[name].push_back(std::move(call));
}

bool Operations::Exists(const std::string& name) { return Table().count(name) > 0; }

int Operations::Invoke(Node& node, const std::string& name, const Arg& arg,
                       const std::string& componentType) {
  auto it = Table().find(name);
  if (it == Table().end()) return 0;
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
      if (call(*c, arg)) {
        ++count;
        break;
      }
    }
  }
  return count;
}

}  // namespace engine
