#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>

#include "engine/log/Log.h"
#include "engine/serialize/Json.h"

namespace engine {

// Resources by path: "Databases/Infrastructure" is assets/Databases/Infrastructure.json. Each
// is read once and kept for the process. A failure is logged with the path and what is wrong,
// and the caller gets nothing instead of a crash.
class Resources {
 public:
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();
  static std::filesystem::path PathOf(const std::string& resourcePath,
                                      const std::string& extension = ".json");
  static bool Exists(const std::string& resourcePath, const std::string& extension = ".json");

  // The parsed JSON of a resource, or null with `error` set (also logged).
  static std::shared_ptr<const Json> LoadJson(const std::string& resourcePath,
                                              std::string* error = nullptr);

  // A data asset read strictly as record T; kept per path and type. If T has
  // `bool Validate(std::string& error) const`, content that fails it is refused.
  template <class T>
  static T* Load(const std::string& resourcePath, std::string* error = nullptr);

  // Keeps `json` under `resourcePath` as if it had been read from its file (tests).
  static void ProvideJson(const std::string& resourcePath, Json json);

  // Forgets everything loaded (tests and the restart of a development scene).
  static void Clear();
  // Changes whenever an asset handed out before may have been replaced or freed (a new root,
  // Clear, Provide, ProvideJson), so that what was derived from one can be kept until then.
  static uint64_t Generation();

  // Keeps `asset` under `resourcePath` as if it had been loaded (tests and generated content).
  template <class T>
  static void Provide(const std::string& resourcePath, std::shared_ptr<T> asset) {
    std::lock_guard lock(Mutex());
    Assets()[{resourcePath, std::type_index(typeid(T))}] = std::move(asset);
    NextGeneration();
  }

 private:
  using Key = std::pair<std::string, std::type_index>;
  static std::map<Key, std::shared_ptr<void>>& Assets();
  static std::recursive_mutex& Mutex();
  static void NextGeneration();
  static void Report(const std::string& resourcePath, const std::string& what, std::string* error);
};

template <class T, class = void>
struct HasValidate : std::false_type {};
template <class T>
struct HasValidate<
    T, std::void_t<decltype(std::declval<const T&>().Validate(std::declval<std::string&>()))>>
    : std::true_type {};

template <class T>
T* Resources::Load(const std::string& resourcePath, std::string* error) {
  std::lock_guard lock(Mutex());
  Key key{resourcePath, std::type_index(typeid(T))};
  auto& assets = Assets();
  if (auto it = assets.find(key); it != assets.end()) return static_cast<T*>(it->second.get());
  std::string why;
  auto json = LoadJson(resourcePath, &why);
  if (!json) {
    if (error) *error = why;
    return nullptr;
  }
  auto asset = std::make_shared<T>();
  JsonReader reader(ReadMode::Strict);
  if (!reader.Read(*json, *asset, "")) {
    Report(resourcePath, reader.Error(), error);
    return nullptr;
  }
  if constexpr (HasValidate<T>::value) {
    std::string invalid;
    if (!asset->Validate(invalid)) {
      Report(resourcePath, invalid, error);
      return nullptr;
    }
  }
  T* raw = asset.get();
  assets[key] = std::move(asset);
  return raw;
}

// A field that names another data asset by path and loads it on first use.
template <class T>
struct AssetRef {
  std::string path;
  T* Get() const { return path.empty() ? nullptr : Resources::Load<T>(path); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
};

template <class T>
struct JsonCodec<AssetRef<T>> {
  static Json Write(const AssetRef<T>& ref) { return Json(ref.path); }
  static bool Read(const Json& json, AssetRef<T>& ref, JsonReader& reader,
                   const std::string& path) {
    if (!json.is_string()) {
      reader.Fail(path, "expected a resource path, got " + JsonTypeName(json));
      return false;
    }
    ref.path = json.get<std::string>();
    return true;
  }
};

}  // namespace engine
