#pragma once
// Internal to engine/ui: one canvas's elements flattened in drawing order, with what the
// layout, the drawing and the pointer need of each.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {

class Node;
class Canvas;
class RectTransform;
class Graphic;
class CanvasGroup;
class Mask;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class Shadow;
class Outline;

struct UiElement {
  Node* node = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  Mask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  LayoutElement* layoutElement = nullptr;
  ContentSizeFitter* fitter = nullptr;
  Shadow* shadow = nullptr;
  Outline* outline = nullptr;

  int parent = -1;
  int firstChild = -1;
  int nextSibling = -1;
  int end = 0;  // one past the last element of the subtree

  // Layout, per axis.
  float min[2] = {0, 0};
  float preferred[2] = {0, 0};
  float flexible[2] = {0, 0};
  glm::vec2 position{0.0f};  // the pivot in the parent's units
  glm::vec2 size{0.0f};
  glm::vec2 rectMin{0.0f};

  // Drawing and the pointer.
  glm::mat3 toScreen{1.0f};
  float alpha = 1;
  bool raycastable = true;  // no UI group above turns raycasts off
  bool clipped = false;     // `clip` applies
  Rect clip;                // screen pixels
};

struct UiTree {
  Canvas* canvas = nullptr;
  float scale = 1;
  glm::mat3 canvasToScreen{1.0f};
  std::vector<UiElement> elements;
};

}  // namespace engine
