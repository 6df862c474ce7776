#pragma once

namespace engine {
class Node;
class CanvasGroup;
}  // namespace engine

namespace VARN {

class IBlackoutOverlap;

// The current scene's window hubs.
class IObjectsManager {
 public:
  virtual ~IObjectsManager() = default;
  // Covered windows that stay visible under the dimming layer.
  virtual engine::Node* BlackoutWindowsHub() const = 0;
  virtual IBlackoutOverlap* BlackoutOverlap() const = 0;
  // The shown window, above the dimming layer.
  virtual engine::Node* WindowsHub() const = 0;
  // A window from its creation until it is shown.
  virtual engine::Node* InitializeWindowHub() const = 0;
  // Its interactable switch blocks input to every window.
  virtual engine::CanvasGroup* WindowsCanvasGroup() const = 0;
};

}  // namespace VARN
