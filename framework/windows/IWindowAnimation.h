#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "framework/windows/WindowTypes.h"

namespace engine {
class Node;
}

namespace VARN {

// How a window comes and goes. Callbacks run when the animation has finished; an animation
// without motion runs them within the call.
class IWindowAnimation {
 public:
  virtual ~IWindowAnimation() = default;
  virtual glm::vec3 StartLocalScale() const = 0;
  virtual void Initialize(engine::Node* object, WindowResolutionAdaptationType type) = 0;
  virtual void Show(std::function<void()> onShow) = 0;
  virtual void Hide(std::function<void()> onHide) = 0;
};

}  // namespace VARN
