/*
 * Serves JSON files and typed assets from one root folder, with one cache for parsed JSON and
 * another for built records. LoadJson fills the first; Load, in the header, builds a record from
 * that JSON and fills the second, so a hit there skips parsing and validation. One mutex covers
 * the cache lookups and changes, while the generation counter is atomic and can be polled without
 * it.
 */
#include "engine/assets/Resources.h"

#include <atomic>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = FUELHUB_ASSETS_DIR;
  return root;
}
std::map<std::string, std::shared_ptr<const Json>>& JsonCache() {
  static std::map<std::string, std::shared_ptr<const Json>> cache;
  return cache;
}
}  // namespace

// shared_ptr<void> keeps the deleter of the type it was made with, so dropping an entry still
// destroys the record properly. The type in the key lets one path hold a separate record for each
// T.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Assets() {
  static std::map<Key, std::shared_ptr<void>> assets;
  return assets;
}

// Recursive because Load holds it while calling LoadJson, which locks again on the same thread; a
// plain mutex would deadlock there.
std::recursive_mutex& Resources::Mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

namespace {
std::atomic<uint64_t> g_generation{1};
}

uint64_t Resources::Generation() { return g_generation.load(std::memory_order_acquire); }
void Resources::NextGeneration() { g_generation.fetch_add(1, std::memory_order_acq_rel); }

void Resources::SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(Mutex());
  NextGeneration();
  RootPath() = root;
  JsonCache().clear();
  Assets().clear();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::PathOf(const std::string& resourcePath,
                                        const std::string& extension) {
  return RootPath() / (resourcePath + extension);
}

bool Resources::Exists(const std::string& resourcePath, const std::string& extension) {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(resourcePath, extension), ec);
}

void Resources::Report(const std::string& resourcePath, const std::string& what,
                       std::string* error) {
  std::string message = "resource \"" + resourcePath + "\": " + what;
  Log::Error(message);
  if (error) *error = message;
}

std::shared_ptr<const Json> Resources::LoadJson(const std::string& resourcePath,
                                                std::string* error) {
  std::lock_guard lock(Mutex());
  auto& cache = JsonCache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  // Resource paths stay inside the assets folder.
  if (resourcePath.empty() || resourcePath.find("..") != std::string::npos ||
      resourcePath.front() == '/') {
    Report(resourcePath, "not a resource path", error);
    return nullptr;
  }
  std::ifstream in(PathOf(resourcePath), std::ios::binary);
  if (!in) {
    Report(resourcePath, "file missing (" + PathOf(resourcePath).string() + ")", error);
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto json = std::make_shared<Json>();
  std::string why;
  if (!ParseJson(text.str(), *json, &why)) {
    Report(resourcePath, why, error);
    return nullptr;
  }
  // Only a successful parse is kept, so a missing or malformed file is read again, and logged
  // again, on the next call.
  cache[resourcePath] = json;
  return json;
}

void Resources::ProvideJson(const std::string& resourcePath, Json json) {
  std::lock_guard lock(Mutex());
  JsonCache()[resourcePath] = std::make_shared<const Json>(std::move(json));
  NextGeneration();
}

// Raw pointers returned by Load dangle after this unless something else shares the asset, whereas
// JSON handed out lives on through its shared_ptr.
void Resources::Clear() {
  std::lock_guard lock(Mutex());
  NextGeneration();
  JsonCache().clear();
  Assets().clear();
}

}  // namespace engine
