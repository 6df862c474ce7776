/*
 * Lays out one canvas in three stages. Flatten turns the node tree into a list with parents before
 * their descendants. For x and then y, group sizes are gathered backwards through that list and
 * rectangles are set forwards, with groups writing their children's anchors and sizes before those
 * children are reached. A last forward pass derives screen transforms, opacity, raycast flags and
 * clipping from the parent and stores the results in each RectTransform. The list order carries
 * all of this, so it must not be changed between stages.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

// The plane z = 0 of a 3D transform, as a 2D affine map.
glm::mat3 Planar(const glm::mat4& m) {
  // glm matrices are indexed by column, so m[3] is the translation. The z parts are dropped.
  return glm::mat3(glm::vec3(m[0][0], m[0][1], 0), glm::vec3(m[1][0], m[1][1], 0),
                   glm::vec3(m[3][0], m[3][1], 1));
}

Rect ScreenBounds(const glm::mat3& toScreen, glm::vec2 min, glm::vec2 size) {
  // All four corners are mapped because rotation can make any of them the extreme; the result is
  // the upright box around the turned rectangle.
  glm::vec2 corners[4] = {min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}};
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (auto& c : corners) {
    glm::vec3 p = toScreen * glm::vec3(c, 1.0f);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace

bool UiLayout::IsLayoutChild(const UiElement& e) {
  return e.layoutElement == nullptr || !e.layoutElement->ignoreLayout;
}

void UiLayout::Flatten(UiTree& tree, Node* node, int parent) {
  auto* rect = node->GetComponent<RectTransform>();
  if (rect == nullptr) return;  // not a UI element: its subtree is not part of the canvas
  // Elements refer to each other by index, since growing the vector can move them.
  int index = static_cast<int>(tree.elements.size());
  tree.elements.emplace_back();
  {
    UiElement& e = tree.elements.back();
    e.node = node;
    e.rect = rect;
    e.parent = parent;
    // One pass over the components; the UI kinds are few, so a chain of casts is cheap enough.
    for (auto& owned : node->Components()) {
      Component* c = owned.get();
      // Disabled components count as absent, so switching off a layout group or mask removes its
      // effect.
      if (c->IsDestroyed() || !c->IsEnabled() || c == rect) continue;
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        // The first graphic and the first layout group win; for the other kinds a later component
        // replaces an earlier one.
        if (!e.graphic) e.graphic = g;
      } else if (auto* l = dynamic_cast<LayoutGroup*>(c)) {
        if (!e.layout) e.layout = l;
      } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        e.group = group;
      } else if (auto* mask = dynamic_cast<Mask*>(c)) {
        e.mask = mask;
      } else if (auto* le = dynamic_cast<LayoutElement*>(c)) {
        e.layoutElement = le;
      } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
        e.fitter = fitter;
      } else if (auto* shadow = dynamic_cast<Shadow*>(c)) {
        e.shadow = shadow;
      } else if (auto* outline = dynamic_cast<Outline*>(c)) {
        e.outline = outline;
      }
    }
  }
  // The element reference above ends with its block because the recursion below may reallocate the
  // list.
  int previous = -1;
  for (auto& child : node->Children()) {
    Node* n = child.get();
    if (!n->IsActiveSelf() || n->IsDestroyed()) continue;
    // A nested canvas with its own sorting is drawn as a tree of its own.
    if (auto* c = n->GetComponent<Canvas>(); c && c->overrideSorting && c->IsEnabled()) continue;
    int childIndex = static_cast<int>(tree.elements.size());
    Flatten(tree, n, index);
    // A child without a RectTransform added nothing, so there is no element to link.
    if (static_cast<int>(tree.elements.size()) == childIndex) continue;
    if (previous < 0) {
      tree.elements[index].firstChild = childIndex;
    } else {
      tree.elements[previous].nextSibling = childIndex;
    }
    previous = childIndex;
  }
  // One past the last descendant, so index up to `end` is the whole subtree. If 0 has children 1
  // and 3, and 1 has child 2, then element 1 ends at 3.
  tree.elements[index].end = static_cast<int>(tree.elements.size());
}

float UiLayout::MinSize(UiTree& tree, int index, int axis) {
  UiElement& e = tree.elements[index];
  // A negative setting means unset and falls through to the group's computed size.
  if (e.layoutElement && e.layoutElement->Min(axis) >= 0) return e.layoutElement->Min(axis);
  // Valid once CalcAlongAxis has run for this group on this axis, which the backward walk in Build
  // ensures for children.
  if (e.layout) return e.layout->_min[axis];
  return 0;
}

float UiLayout::PreferredSize(UiTree& tree, int index, int axis) {
  UiElement& e = tree.elements[index];
  // The minimum is a floor for every result below, even an explicit preferred size.
  float min = MinSize(tree, index, axis);
  if (e.layoutElement && e.layoutElement->Preferred(axis) >= 0)
    return std::max(min, e.layoutElement->Preferred(axis));
  float preferred = 0;
  if (e.layout) {
    preferred = e.layout->_preferred[axis];
  } else if (e.graphic) {
    // During the y pass the width is already final, so wrapped text can report its height for it.
    // The floor at 0 absorbs the -1 a text returns without a font.
    preferred = std::max(0.0f, e.graphic->PreferredSize(axis, e.size.x));
  }
  return std::max(min, preferred);
}

float UiLayout::FlexibleSize(UiTree& tree, int index, int axis) {
  UiElement& e = tree.elements[index];
  if (e.layoutElement && e.layoutElement->Flexible(axis) >= 0)
    return e.layoutElement->Flexible(axis);
  if (e.layout) return e.layout->_flexible[axis];
  return 0;
}

void UiLayout::ChildSizes(UiTree& tree, int child, int axis, bool control, bool expand, float& min,
                          float& preferred, float& flexible) {
  if (!control) {
    // A group that does not control this axis takes the child's own size as fixed.
    min = tree.elements[child].rect->sizeDelta[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = MinSize(tree, child, axis);
    preferred = PreferredSize(tree, child, axis);
    flexible = FlexibleSize(tree, child, axis);
  }
  // Forced expansion gives a child at least one share of spare room, even when it asks for none.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void UiLayout::CalcAlongAxis(UiTree& tree, int index, int axis) {
  UiElement& e = tree.elements[index];
  LayoutGroup& g = *e.layout;
  float padding = axis == 0 ? g.padding.Horizontal() : g.padding.Vertical();
  bool control = g.ControlsSize(axis);
  bool expand = g.ForcesExpand(axis);
  bool across = g.Axis() != axis;  // children stand side by side across this axis
  // Padding is part of the totals from the start, so an empty group is as large as its padding.
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  int count = 0;
  for (int c = e.firstChild; c >= 0; c = tree.elements[c].nextSibling) {
    if (!IsLayoutChild(tree.elements[c])) continue;
    float min, preferred, flexible;
    ChildSizes(tree, c, axis, control, expand, min, preferred, flexible);
    if (across) {
      // Across the stacking direction the largest child decides; along it, sizes and gaps add up.
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + g.spacing;
      totalPreferred += preferred + g.spacing;
      totalFlexible += flexible;
    }
    ++count;
  }
  if (!across && count > 0) {
    // The loop added a gap after each child, one too many. Children of 30 and 50 with spacing 10
    // and padding 20 give 20 + 40 + 60 - 10 = 110.
    totalMin -= g.spacing;
    totalPreferred -= g.spacing;
  }
  g._min[axis] = totalMin;
  g._preferred[axis] = std::max(totalMin, totalPreferred);
  g._flexible[axis] = totalFlexible;
}

namespace {
// Places a child along one axis from the parent's left (x) or top (y) edge.
void SetChildAlongAxis(RectTransform& rect, int axis, float position, float size) {
  // Both anchors collapse onto the leading edge, which makes sizeDelta the full size. The top edge
  // is 1 because y points up.
  rect.anchorMin[axis] = rect.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  rect.sizeDelta[axis] = size;
  // Position 10, size 40 and pivot 0.5 give 30 on x and -30 on y.
  rect.anchoredPosition[axis] =
      axis == 0 ? position + size * rect.pivot[axis] : -position - size * (1.0f - rect.pivot[axis]);
}
}  // namespace

void UiLayout::SetChildrenAlongAxis(UiTree& tree, int index, int axis) {
  UiElement& e = tree.elements[index];
  LayoutGroup& g = *e.layout;
  float size = e.size[axis];
  bool control = g.ControlsSize(axis);
  bool expand = g.ForcesExpand(axis);
  float alignment =
      axis == 0 ? HorizontalFraction(g.childAlignment) : VerticalFraction(g.childAlignment);
  float padding = axis == 0 ? g.padding.Horizontal() : g.padding.Vertical();
  float leading = axis == 0 ? g.padding.left : g.padding.top;
  bool across = g.Axis() != axis;

  std::vector<int> children;
  for (int c = e.firstChild; c >= 0; c = tree.elements[c].nextSibling)
    if (IsLayoutChild(tree.elements[c])) children.push_back(c);
  // Reversal changes the order of placement alone; the totals do not depend on it.
  if (g.reverseArrangement) std::reverse(children.begin(), children.end());

  auto startOffset = [&](float required) {
    // `required` excludes padding. A negative surplus lets the content overflow, shared between
    // the sides by the alignment.
    float surplus = size - (required + padding);
    return leading + surplus * alignment;
  };

  if (across) {
    float inner = size - padding;
    for (int c : children) {
      float min, preferred, flexible;
      ChildSizes(tree, c, axis, control, expand, min, preferred, flexible);
      // With 200 inside, minimum 20 and preferred 50, a child stays at 50, or fills the 200 if it
      // is flexible.
      float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
      float start = startOffset(required);
      RectTransform& r = *tree.elements[c].rect;
      if (control) {
        SetChildAlongAxis(r, axis, start, required);
      } else {
        // An uncontrolled child keeps its size and is aligned within the cell it was given.
        float inCell = (required - r.sizeDelta[axis]) * alignment;
        SetChildAlongAxis(r, axis, start + inCell, r.sizeDelta[axis]);
      }
    }
    return;
  }

  float position = leading;
  float totalMin = g._min[axis], totalPreferred = g._preferred[axis];
  float totalFlexible = g._flexible[axis];
  float flexibleMultiplier = 0;
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0) {
      // The preferred total already holds the padding, which startOffset adds again, so it is
      // taken out first.
      position = startOffset(totalPreferred - padding);
    } else {
      // Spare room is split by weight: with 60 left and weights 1 and 2, the children gain 20 and
      // 40.
      flexibleMultiplier = surplus / totalFlexible;
    }
  }
  float minToPreferred = 0;
  // When room is short, children shrink together from preferred towards minimum: size 80 between
  // 50 and 110 gives 0.5. Equal totals are skipped to avoid dividing by zero.
  if (totalMin != totalPreferred)
    minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (int c : children) {
    float min, preferred, flexible;
    ChildSizes(tree, c, axis, control, expand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
    RectTransform& r = *tree.elements[c].rect;
    if (control) {
      SetChildAlongAxis(r, axis, position, childSize);
    } else {
      float inCell = (childSize - r.sizeDelta[axis]) * alignment;
      SetChildAlongAxis(r, axis, position + inCell, r.sizeDelta[axis]);
    }
    // Advances by the cell, not by the child's own size, so uncontrolled children keep even slots.
    position += childSize + g.spacing;
  }
}

void UiLayout::Build(Canvas& canvas, glm::vec2 screen, const glm::mat4& worldToScreen,
                     UiTree& tree) {
  tree.elements.clear();
  tree.canvas = &canvas;
  Node* root = canvas.GetNode();
  Flatten(tree, root, -1);
  // Happens when the canvas node has no RectTransform; everything below relies on element 0.
  if (tree.elements.empty()) return;

  bool world = canvas.renderMode == Canvas::RenderMode::WorldSpace;
  RectTransform& rootRect = *tree.elements[0].rect;
  float scale = 1;
  if (!world) {
    auto* scaler = root->GetComponent<CanvasScaler>();
    scale = scaler && scaler->IsEnabled() ? scaler->ScaleFor(screen) : 1.0f;
    // A screen canvas covers the screen whatever its own settings say.
    rootRect.anchorMin = rootRect.anchorMax = {0, 0};
    rootRect.pivot = {0.5f, 0.5f};
    // Canvas units are screen pixels divided by the scale: 1920 by 1080 at scale 2 gives a 960 by
    // 540 root centred at 480, 270.
    rootRect.anchoredPosition = screen / scale * 0.5f;
    rootRect.sizeDelta = screen / scale;
  }
  canvas._scaleFactor = scale;
  tree.scale = scale;

  auto& els = tree.elements;
  int n = static_cast<int>(els.size());
  // Finishing x before y is required, because a wrapped text's height depends on its final width.
  for (int axis = 0; axis < 2; ++axis) {
    // Sizes bottom-up: children follow their parents in the list, so walk it backwards.
    for (int i = n - 1; i >= 0; --i)
      if (els[i].layout) CalcAlongAxis(tree, i, axis);
    // Rectangles top-down; a layout box drives its children before they are visited.
    for (int i = 0; i < n; ++i) {
      UiElement& e = els[i];
      RectTransform& r = *e.rect;
      // The root counts its parent as size 0, so its size is simply its sizeDelta.
      float parentSize = e.parent >= 0 ? els[e.parent].size[axis] : 0.0f;
      float parentMin = e.parent >= 0 ? els[e.parent].rectMin[axis] : 0.0f;
      float span = r.anchorMax[axis] - r.anchorMin[axis];
      if (e.fitter && e.fitter->Fit(axis) != ContentSizeFitter::FitMode::Unconstrained) {
        float target = e.fitter->Fit(axis) == ContentSizeFitter::FitMode::MinSize
                           ? MinSize(tree, i, axis)
                           : PreferredSize(tree, i, axis);
        // Solves the size formula below for sizeDelta: target 150 in a parent of 200 with a span
        // of 0.5 needs 50.
        r.sizeDelta[axis] = target - parentSize * span;
      }
      e.size[axis] = parentSize * span + r.sizeDelta[axis];
      // An element's origin is its pivot, so a centred pivot on a size of 100 puts the minimum at
      // -50.
      e.rectMin[axis] = -r.pivot[axis] * e.size[axis];
      // Where the pivot lands in the parent's units, measured from the parent's pivot.
      e.position[axis] = parentMin + parentSize * (r.anchorMin[axis] + span * r.pivot[axis]) +
                         r.anchoredPosition[axis];
      // The children come later in the list, so they pick up these new values in this same loop.
      if (e.layout) SetChildrenAlongAxis(tree, i, axis);
    }
  }

  // Screen mapping of the canvas's own units (origin at its pivot).
  if (world) {
    tree.canvasToScreen = Planar(worldToScreen * root->WorldMatrix());
  } else {
    // Offset of the root's pivot from the lower left corner, in pixels.
    glm::vec2 pivotOnScreen = els[0].size * rootRect.pivot * scale;
    // The y scale is negative because the canvas points up and the screen down: at height 1080,
    // scale 2 and a centred pivot, y = 100 maps to 540 - 200 = 340.
    tree.canvasToScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, -scale, 0),
                                    glm::vec3(pivotOnScreen.x, screen.y - pivotOnScreen.y, 1));
  }

  std::vector<glm::mat3> toCanvas(n);
  std::vector<Rect> childClip(n);
  std::vector<bool> childClipped(n);
  for (int i = 0; i < n; ++i) {
    UiElement& e = els[i];
    RectTransform& r = *e.rect;
    if (e.parent < 0) {
      toCanvas[i] = glm::mat3(1.0f);
    } else {
      // Written before LocalMatrix is read, so the transform includes the new position. The z
      // coordinate is left as it was.
      e.node->localPosition.x = e.position.x;
      e.node->localPosition.y = e.position.y;
      toCanvas[i] = toCanvas[e.parent] * Planar(e.node->LocalMatrix());
    }
    e.toScreen = tree.canvasToScreen * toCanvas[i];

    // Such a group starts afresh: opacity from 1 and raycasts allowed, whatever its ancestors say.
    bool ownGroupOnly = e.group && e.group->ignoreParentGroups;
    float parentAlpha = e.parent >= 0 && !ownGroupOnly ? els[e.parent].alpha : 1.0f;
    bool parentRaycastable = e.parent >= 0 && !ownGroupOnly ? els[e.parent].raycastable : true;
    // Opacity multiplies down the tree: a 0.5 group inside a 0.5 group gives 0.25.
    e.alpha = parentAlpha * (e.group ? std::clamp(e.group->alpha, 0.0f, 1.0f) : 1.0f);
    e.raycastable = parentRaycastable && (!e.group || e.group->blocksRaycasts);
    e.clipped = e.parent >= 0 && childClipped[e.parent];
    if (e.clipped) e.clip = childClip[e.parent];
    // Without a mask, the inherited clip is passed on to the children unchanged.
    childClipped[i] = e.clipped;
    childClip[i] = e.clip;
    if (e.mask) {
      Rect own = ScreenBounds(e.toScreen, e.rectMin, e.size);
      // A mask clips its descendants but not its own element, and nested masks narrow to their
      // shared area. A rotated mask clips to its upright bounding box.
      childClip[i] = e.clipped ? e.clip.Intersect(own) : own;
      childClipped[i] = true;
    }

    // Results are copied into the component because the element list is rebuilt on the next Build.
    r._min = e.rectMin;
    r._size = e.size;
    r._parentSize = e.parent >= 0 ? els[e.parent].size : glm::vec2(0.0f);
    r._laidOutPosition = r.anchoredPosition;
    r._toCanvas = toCanvas[i];
    r._toScreen = e.toScreen;
    r._canvasScale = scale;
    r._laidOut = true;
  }
}

}  // namespace engine
