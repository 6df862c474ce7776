#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/serialize/Json.h"

namespace engine {

// Component types by name, so templates and scene files can create them and set their fields.
// A type registers once (a static registrar in its .cpp, or the layer's registration call).
class ComponentRegistry {
 public:
  struct Entry {
    std::function<std::unique_ptr<Component>()> create;
    // Reads the "fields" object into a new component; false with the reader's error.
    std::function<bool(Component&, const Json&, JsonReader&)> readFields;
  };

  template <class T>
  static void Register(const std::string& name) {
    Entry entry;
    entry.create = [] { return std::make_unique<T>(); };
    entry.readFields = [](Component& c, const Json& json, JsonReader& reader) {
      if constexpr (Record<T>) {
        return reader.Read(json, static_cast<T&>(c), "fields");
      } else {
        if (!json.is_object() || !json.empty()) {
          reader.Fail("fields", "this component has no fields");
          return false;
        }
        return true;
      }
    };
    Entries()[name] = std::move(entry);
  }

  static const Entry* Find(const std::string& name);
  static bool Contains(const std::string& name) { return Find(name) != nullptr; }

 private:
  static std::map<std::string, Entry>& Entries();
};

// Registers T under `name` during static initialisation of the translation unit.
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) { ComponentRegistry::Register<T>(name); }
};

}  // namespace engine
