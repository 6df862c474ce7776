/*
 * Tells whether a storage id is known and logs scene nodes that name unknown content; leaving the
 * node out remains the caller's part.
 */
#include "game/hub/HubContentCheck.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/economy/database/Databases.h"
#include "game/economy/storages/StoragesModel.h"

namespace FENK::Hub {

std::string HubContentCheck::PathOf(const engine::Node& node) {
  const engine::Node* top = &node;
  while (top->Parent() != nullptr) top = top->Parent();
  // A node without a parent is its own top, and an empty path falls back to its name.
  std::string path = node.PathFrom(top);
  return path.empty() ? node.Name() : path;
}

void HubContentCheck::Refuse(const engine::Node& node, const std::string& what,
                             const std::string& id, const std::string& why) {
  engine::Log::Error("scene content: node \"" + PathOf(node) + "\" names " + what + " \"" + id +
                     "\": " + why + "; the node is left out");
}

bool HubContentCheck::IsKnownStorageId(const std::string& id) {
  const InfrastructureDb& db = Databases::Infrastructure();
  // The second test admits truck beds such as "tanker_truck#2", which need no storage record.
  return db.GetStorage(id) != nullptr || !StoragesModel::BedLine(id).empty();
}

}  // namespace FENK::Hub
