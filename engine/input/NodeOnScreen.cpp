/*
 * Looks up an active node by its path or the end of it, and gives its screen position: the centre
 * of its rectangle if it has a RectTransform, otherwise its world position seen through the main
 * camera.
 */
#include "engine/input/NodeOnScreen.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool EndsWithPath(const std::string& full, std::string_view path) {
  if (full.size() < path.size() || full.compare(full.size() - path.size(), path.size(), path) != 0)
    return false;
  // The match must begin at a whole path part: "Bar/Button" fits "Panel/Bar/Button" but not
  // "Panel/ToolBar/Button".
  return full.size() == path.size() || full[full.size() - path.size() - 1] == '/';
}

// Depth first through active nodes only: an inactive parent hides its whole subtree. Only
// nodes named like the path's last part have their path built.
void Collect(const Node* root, const Node* node, std::string_view path, std::string_view name,
             const Node*& last) {
  for (const auto& child : node->Children()) {
    if (!child->IsActiveSelf()) continue;
    // The search goes on after a match and a later one replaces it, so the last in tree order
    // wins.
    if (child->Name() == name && EndsWithPath(child->PathFrom(root), path)) last = child.get();
    Collect(root, child.get(), path, name, last);
  }
}

}  // namespace

std::optional<glm::vec2> NodeOnScreen::Centre(const Scene& scene, std::string_view path) {
  if (path.empty()) return std::nullopt;
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const Node* found = nullptr;
  Collect(scene.Root(), scene.Root(), path, name, found);
  if (found == nullptr) return std::nullopt;
  if (auto* rect = found->GetComponent<RectTransform>()) {
    // A node with a RectTransform but no layout yet gives nothing; it does not fall back to the
    // camera.
    if (!rect->HasLayout()) return std::nullopt;
    Rect r = rect->ScreenRect();
    if (r.Empty()) return std::nullopt;
    return r.Center();
  }
  Camera* camera = Camera::Main();
  if (camera == nullptr) return std::nullopt;
  glm::vec3 onScreen = camera->WorldToScreen(found->WorldPosition());
  if (onScreen.z < 0) return std::nullopt;
  return glm::vec2(onScreen.x, onScreen.y);
}

}  // namespace engine
