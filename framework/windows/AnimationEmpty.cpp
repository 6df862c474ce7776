#include "framework/windows/AnimationEmpty.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "framework/core/root/CanvasIdentifier.h"

namespace VARN {

AnimationEmpty::AnimationEmpty() {
  if (engine::Engine* engine = engine::Engine::Current())
    if (auto* mark = engine->FindComponent<CanvasIdentifier>(true))
      _canvasScaler = mark->GetNode()->GetComponent<engine::CanvasScaler>();
}

void AnimationEmpty::Initialize(engine::Node* object, WindowResolutionAdaptationType type) {
  _object = object;
  _type = type;
  if (object == nullptr) return;
  _startLocalScale =
      AdaptedScale(object->localScale, type, _canvasScaler.Get(), VARNUtilities::GetGameSize());
}

glm::vec3 AnimationEmpty::AdaptedScale(glm::vec3 scale, WindowResolutionAdaptationType type,
                                       const engine::CanvasScaler* scaler, glm::vec2 screen) {
  if (type == WindowResolutionAdaptationType::Disabled || screen.x <= 0 || screen.y <= 0)
    return scale;
  const bool portrait = screen.y > screen.x;
  float a = 16.0f / 9.0f;
  if (scaler != nullptr && scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0) {
    glm::vec2 ref = scaler->referenceResolution;
    a = portrait ? ref.y / ref.x : ref.x / ref.y;
  }
  const float b = portrait ? screen.y / screen.x : screen.x / screen.y;
  if (a - b < 0 && type == WindowResolutionAdaptationType::Stretch) return scale * (a / b);
  if (a - b > 0 && type == WindowResolutionAdaptationType::StretchMatchWidth)
    return scale * (b / a);
  return scale;
}

void AnimationEmpty::Show(std::function<void()> onShow) {
  if (auto* object = _object.Get()) object->localScale = _startLocalScale;
  if (onShow) onShow();
}

void AnimationEmpty::Hide(std::function<void()> onHide) {
  if (onHide) onHide();
}

}  // namespace VARN
