#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Node;

// One pointer's state as its events see it. Positions are screen pixels, y down.
struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, otherwise the touch's finger id
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};   // wheel steps, up positive
  Node* pointerPress = nullptr;  // what took the press
  Node* pointerDrag = nullptr;   // what takes the drag
  Node* hit = nullptr;           // what is under the pointer now
  bool dragging = false;
  bool overWorld = false;  // the pointer went past the UI to the world
};

// Components receive pointer events by implementing these. An event goes to the nearest
// node, from the one under the pointer up through its parents, that has a component taking
// it; every such component of that node receives it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A press and release on the same element without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// On press, before any drag: a scroll view stops its inertia here.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
// A drag starts once the pointer has moved the drag threshold away from the press.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
