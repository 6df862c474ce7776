#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "game/tutorial/ui/StepData.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace FENK::Tutorial {

// What a tutorial step can point at in the hub, found afresh on every call (the camera moves,
// windows open and close, a button is destroyed with its window).
struct HubTarget {
  enum class Kind {
    None,
    PurchaseButton,  // `id`: an income object; its build button over the lot, while offered
    Building,        // `id`: an income object; its building on the map
    Hud,             // `path`: an element of the hub's interface ("BottomPanel/Safe/Bar/...")
    WindowElement,   // `id`: a window name; `path`: an element inside it while it is shown
  };
  Kind kind = Kind::None;
  std::string id;
  std::string path;

  // Where it is on screen now; empty while it does not exist, is hidden or cannot be used.
  std::optional<UI::TargetSpot> Spot() const;
  // Does what a tap on it does; false when it is not there to tap.
  bool Press() const;
  // True when nothing on screen is in the way of a map or interface target: no window is up
  // or on its way. A window's own element only needs its window.
  bool Unobstructed() const;
  std::string Describe() const;
  // For a building or its build button: the ground point the camera would centre on it.
  std::optional<glm::vec3> WorldPoint() const;

 private:
  engine::Button* FindButton() const;
  engine::Node* FindWindowNode() const;
};

}  // namespace FENK::Tutorial
