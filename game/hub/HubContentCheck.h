#pragma once
#include <string>

namespace engine {
class Node;
}

namespace FENK::Hub {

// What the hub's scene components say when the scene names something the content does not
// have: one error naming the node (by its path in the scene) and the id. The node is then left
// out, so the rest of the hub still runs.
class HubContentCheck {
 public:
  static void Refuse(const engine::Node& node, const std::string& what, const std::string& id,
                     const std::string& why);
  // "OilField/YardOnshore": the node's path from the top of its scene.
  static std::string PathOf(const engine::Node& node);
  // A storage save id the storages database knows, or a transport's id (a truck bed).
  static bool IsKnownStorageId(const std::string& id);
};

}  // namespace FENK::Hub
