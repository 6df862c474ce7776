/*
 * Turns template JSON into a detached node tree and can then hang it under a parent. Instantiate
 * loads the JSON and calls Build, which starts BuildNode at the root; BuildNode creates the node
 * or builds a nested template, BuildInto applies the keys, and the two recurse through the
 * children. References can point at nodes not built yet, so reading fields only queues fix-ups in
 * the Context, and these run once the tree is whole. The first error stops the build, and
 * unique_ptr frees what was built so far.
 */
#include "engine/assets/Template.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A root file has depth 0, so 16 levels of nesting build and the 17th is refused, which stops a
// template that includes itself.
constexpr int MAX_TEMPLATE_DEPTH = 16;

// An absent key succeeds and leaves out as it was, so a node built from a nested template keeps
// its own position or scale. A key that is present must hold exactly three numbers; null fails
// too.
bool ReadVec3(const Json& node, const char* key, glm::vec3& out, std::string& error) {
  auto it = node.find(key);
  if (it == node.end()) return true;
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
      !(*it)[2].is_number()) {
    error = std::string(key) + ": expected [x, y, z]";
    return false;
  }
  out = glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  return true;
}

std::unique_ptr<Node> BuildNode(const Json& json, Template::Context& context,
                                const std::string& nodePath, std::string& error);

bool BuildInto(Node& node, const Json& json, Template::Context& context,
               const std::string& nodePath, std::string& error) {
  // "name" and "template" are listed although BuildNode handles them, since the same object passes
  // through here. A misspelt key such as "postion" fails the build instead of being ignored.
  static const std::vector<std::string> KNOWN = {"name",     "tag",   "active",     "position",
                                                 "rotation", "scale", "components", "children",
                                                 "template"};
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (std::find(KNOWN.begin(), KNOWN.end(), it.key()) == KNOWN.end()) {
      error = nodePath + ": unknown node field \"" + it.key() + "\"";
      return false;
    }
  }
  if (auto it = json.find("tag"); it != json.end()) {
    if (!it->is_string()) {
      error = nodePath + ": tag: expected a string";
      return false;
    }
    node.SetTag(it->get<std::string>());
  }
  if (auto it = json.find("active"); it != json.end()) {
    if (!it->is_boolean()) {
      error = nodePath + ": active: expected a boolean";
      return false;
    }
    node.SetActive(it->get<bool>());
  }
  glm::vec3 euler(0.0f);
  std::string why;
  if (!ReadVec3(json, "position", node.localPosition, why) ||
      !ReadVec3(json, "rotation", euler, why) || !ReadVec3(json, "scale", node.localScale, why)) {
    error = nodePath + ": " + why;
    return false;
  }
  // euler starts at zero, so assigning without this check would wipe a nested template's rotation
  // whenever the outer node leaves the key out. Degrees become radians first: [0, 90, 0] is a
  // quarter turn about y.
  if (json.contains("rotation")) node.localRotation = glm::quat(glm::radians(euler));

  if (auto it = json.find("components"); it != json.end()) {
    if (!it->is_array()) {
      error = nodePath + ": components: expected an array";
      return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& c = (*it)[i];
      std::string where = nodePath + ": components[" + std::to_string(i) + "]";
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        error = where + ": expected {\"type\": name, \"fields\": {...}}";
        return false;
      }
      std::string type = c["type"].get<std::string>();
      const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
      if (entry == nullptr) {
        error = where + ": unknown component type \"" + type + "\"";
        return false;
      }
      for (auto f = c.begin(); f != c.end(); ++f) {
        if (f.key() != "type" && f.key() != "fields" && f.key() != "enabled") {
          error = where + " (" + type + "): unknown field \"" + f.key() + "\"";
          return false;
        }
      }
      // Fix-ups keep the address of Ref fields inside this component. It lives on the heap and
      // only its unique_ptr moves, so those addresses still hold when the fix-ups run.
      auto component = entry->create();
      JsonReader reader(ReadMode::Fields);
      reader.SetContext(&context);
      static const Json EMPTY = Json::object();
      const Json& fields = c.contains("fields") ? c["fields"] : EMPTY;
      if (!entry->readFields(*component, fields, reader)) {
        error = where + " (" + type + "): " + reader.Error();
        return false;
      }
      if (c.contains("enabled")) {
        if (!c["enabled"].is_boolean()) {
          error = where + " (" + type + "): enabled: expected a boolean";
          return false;
        }
        // Set before attaching: with no node yet, SetEnabled only stores the flag, so a component
        // disabled in the file gets no OnEnable when its node goes live.
        component->SetEnabled(c["enabled"].get<bool>());
      }
      node.AttachComponent(std::move(component));
    }
  }

  if (auto it = json.find("children"); it != json.end()) {
    if (!it->is_array()) {
      error = nodePath + ": children: expected an array";
      return false;
    }
    for (const Json& childJson : *it) {
      // This name only labels errors, giving paths such as "Menu/Play". An unnamed child shows as
      // "?" there, but the node itself is called "Node" or whatever its nested template named it.
      std::string childName = childJson.is_object() && childJson.contains("name") &&
                                      childJson["name"].is_string()
                                  ? childJson["name"].get<std::string>()
                                  : "?";
      auto child = BuildNode(childJson, context, nodePath + "/" + childName, error);
      if (!child) return false;
      node.AdoptChild(std::move(child));
    }
  }
  return true;
}

std::unique_ptr<Node> BuildNode(const Json& json, Template::Context& context,
                                const std::string& nodePath, std::string& error) {
  if (!json.is_object()) {
    error = nodePath + ": expected a node object";
    return nullptr;
  }
  std::unique_ptr<Node> node;
  if (auto it = json.find("template"); it != json.end()) {
    // A nested template is built on its own, references resolved inside it, then adjusted.
    if (!it->is_string()) {
      error = nodePath + ": template: expected a resource path";
      return nullptr;
    }
    if (context.depth >= MAX_TEMPLATE_DEPTH) {
      error = nodePath + ": templates nested too deeply (a template includes itself?)";
      return nullptr;
    }
    std::string why;
    auto nested = Resources::LoadJson(it->get<std::string>(), &why);
    if (!nested) {
      error = nodePath + ": " + why;
      return nullptr;
    }
    // A fresh Context keeps the nested file's references apart: they resolve from that file's own
    // root, so its paths mean the same wherever it is included. They run before the outer name and
    // children are applied, so an outer addition cannot capture them.
    Template::Context inner;
    inner.depth = context.depth + 1;
    node = BuildNode(*nested, inner, nodePath, error);
    if (!node) return nullptr;
    for (auto& fix : inner.fixups)
      if (!fix(*node, why)) {
        error = nodePath + " (template " + it->get<std::string>() + "): " + why;
        return nullptr;
      }
  } else {
    node = std::make_unique<Node>("Node");
  }
  if (auto it = json.find("name"); it != json.end()) {
    if (!it->is_string()) {
      error = nodePath + ": name: expected a string";
      return nullptr;
    }
    node->SetName(it->get<std::string>());
  }
  if (!BuildInto(*node, json, context, nodePath, error)) return nullptr;
  return node;
}

}  // namespace

std::unique_ptr<Node> Template::Build(const Json& json, const std::string& source,
                                      std::string* error) {
  Context context;
  std::string why;
  std::string rootName = json.is_object() && json.contains("name") && json["name"].is_string()
                             ? json["name"].get<std::string>()
                             : "?";
  auto root = BuildNode(json, context, rootName, why);
  if (root) {
    // These fix-ups see the finished tree from the outermost root, so a reference in the outer
    // file can also reach nodes inside a nested template. One unresolved path discards the whole
    // tree.
    for (auto& fix : context.fixups) {
      if (!fix(*root, why)) {
        root.reset();
        break;
      }
    }
  }
  if (!root) {
    std::string message = "template \"" + source + "\": " + why;
    if (error) *error = message;
    return nullptr;
  }
  return root;
}

Node* Template::Instantiate(const std::string& resourcePath, Node* parent, std::string* error) {
  std::string why;
  auto json = Resources::LoadJson(resourcePath, &why);
  if (!json) {
    if (error) *error = why;
    return nullptr;
  }
  auto root = Build(*json, resourcePath, &why);
  if (!root) {
    // Build reports without logging, unlike LoadJson, which has already logged its own failure
    // above.
    Log::Error(why);
    if (error) *error = why;
    return nullptr;
  }
  if (parent == nullptr) {
    if (error) *error = "template \"" + resourcePath + "\": no parent to instantiate under";
    return nullptr;
  }
  return parent->AdoptChild(std::move(root));
}

}  // namespace engine
