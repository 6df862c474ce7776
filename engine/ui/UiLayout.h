#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UiTree.h"

namespace engine {

// Flattens a canvas into a UiTree and lays it out: layout boxes and content fitters along x,
// then along y (wrapped texts know their width by then), then rectangles and screen mappings.
class UiLayout {
 public:
  // `screen` in pixels; `worldToScreen` maps world points to screen pixels for world canvases.
  static void Build(Canvas& canvas, glm::vec2 screen, const glm::mat4& worldToScreen, UiTree& tree);

 private:
  static void Flatten(UiTree& tree, Node* node, int parent);
  static void CalcAlongAxis(UiTree& tree, int index, int axis);
  static void SetChildrenAlongAxis(UiTree& tree, int index, int axis);
  static void ChildSizes(UiTree& tree, int child, int axis, bool control, bool expand, float& min,
                         float& preferred, float& flexible);
  static float MinSize(UiTree& tree, int index, int axis);
  static float PreferredSize(UiTree& tree, int index, int axis);
  static float FlexibleSize(UiTree& tree, int index, int axis);
  static bool IsLayoutChild(const UiElement& e);
};

}  // namespace engine
