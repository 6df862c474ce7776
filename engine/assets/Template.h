#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/serialize/Json.h"

namespace engine {

// Object templates: node trees with components as JSON,
//   {"name": "Root", "tag": "", "active": true, "position": [x, y, z],
//    "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//    "components": [{"type": "Name", "enabled": true, "fields": {...}}],
//    "children": [...], "template": "Other/Template" (instantiates another template here)}
// Node references in fields are paths from the template's root ("Panel/Button"); a reference
// to a component names the node that carries it.
class Template {
 public:
  // Builds a detached tree (nothing wakes until it joins a scene). Null and `error` set on
  // failure; the message names the resource, the node path and the field.
  static std::unique_ptr<Node> Build(const Json& json, const std::string& source,
                                     std::string* error);
  // Loads the template at `resourcePath`, builds it and adds it under `parent` (where it wakes).
  static Node* Instantiate(const std::string& resourcePath, Node* parent,
                           std::string* error = nullptr);

  // Collects reference fix-ups while a tree is read; run once the tree is complete.
  struct Context {
    std::vector<std::function<bool(Node& root, std::string& error)>> fixups;
    int depth = 0;
  };
};

template <class T>
struct JsonCodec<Ref<T>> {
  static Json Write(const Ref<T>& ref) { return Json(nullptr); }
  static bool Read(const Json& json, Ref<T>& ref, JsonReader& reader, const std::string& path) {
    if (json.is_null() || (json.is_string() && json.get<std::string>().empty())) {
      ref.Reset();
      return true;
    }
    if (!json.is_string()) {
      reader.Fail(path, "expected a node path, got " + JsonTypeName(json));
      return false;
    }
    auto* context = static_cast<Template::Context*>(reader.Context());
    if (context == nullptr) {
      reader.Fail(path, "node references are only read from templates and scenes");
      return false;
    }
    std::string nodePath = json.get<std::string>();
    context->fixups.push_back([&ref, nodePath, path](Node& root, std::string& error) {
      Node* node = nodePath == "." ? &root : root.Find(nodePath);
      if (node == nullptr) {
        error = path + ": no node at \"" + nodePath + "\"";
        return false;
      }
      if constexpr (std::is_same_v<T, Node>) {
        ref = Ref<Node>(node);
      } else {
        T* component = node->GetComponent<T>();
        if (component == nullptr) {
          error = path + ": node \"" + nodePath + "\" has no such component";
          return false;
        }
        ref = Ref<T>(component);
      }
      return true;
    });
    return true;
  }
};

}  // namespace engine
