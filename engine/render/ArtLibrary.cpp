/*
 * Keeps a process-wide table from resource path to generator function, created at first use, so
 * registering works even during static initialisation.
 */
#include "engine/render/ArtLibrary.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ArtLibrary::Generator>& Storage() {
  static std::map<std::string, ArtLibrary::Generator> generators;
  return generators;
}
std::map<std::string, ArtLibrary::Generator>& Generators() { return Storage(); }
}  // namespace

void ArtLibrary::Register(const std::string& resourcePath, Generator generator) {
  Storage()[resourcePath] = std::move(generator);
}

// The pointer stays valid as other paths are added, since map nodes do not move; registering the
// same path again replaces the function behind it.
const ArtLibrary::Generator* ArtLibrary::Find(const std::string& resourcePath) {
  auto& generators = Generators();
  auto it = generators.find(resourcePath);
  return it == generators.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtLibrary::Paths() {
  std::vector<std::string> paths;
  for (auto& [path, generator] : Generators()) paths.push_back(path);
  return paths;
}

}  // namespace engine
