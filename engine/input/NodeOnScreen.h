#pragma once
// Where a node of the running scene is on screen, so input scripts can tap a button by name
// and keep working when a layout moves it.
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

class Scene;

class NodeOnScreen {
 public:
  // The centre, in screen pixels (y down), of the active node whose path from the scene's root
  // is `path` or ends with "/" + `path`; the last such node in tree order when there are
  // several (a window opened later is stacked after the ones under it). A UI element gives the
  // centre of its rectangle, any other node its position seen through the main camera. Null
  // when no such node is active, or it is laid out empty, or it lies behind the camera.
  static std::optional<glm::vec2> Centre(const Scene& scene, std::string_view path);
};

}  // namespace engine
