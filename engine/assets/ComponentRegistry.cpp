/*
 * Holds the name-to-entry map in a function-local static, so it exists whenever a static registrar
 * first calls Register, whatever the initialisation order.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {

std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) {
  auto& entries = Entries();
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

}  // namespace engine
