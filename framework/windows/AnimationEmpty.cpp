/*
 * Computes the scale at which a window rests and applies it without motion. Initialize starts from
 * the node's own scale, adapts it to the screen's aspect, then shrinks it if a fixed-size panel
 * would leave the safe area. The result is what Show sets, so Initialize must come first.
 */
#include "framework/windows/AnimationEmpty.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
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
  const glm::vec2 screen = VARNUtilities::GetGameSize();
  _startLocalScale = AdaptedScale(object->localScale, type, _canvasScaler.Get(), screen);
  // Whatever the aspect rule did, a panel of fixed size must fit the safe area: a short screen
  // with a notch has less room than any aspect predicts, and a panel cut by the notch hides its
  // title and its close button.
  auto* rect = object->GetComponent<engine::RectTransform>();
  // Only with coinciding anchors is sizeDelta the panel's real size; a stretched panel takes its
  // size from its parent and is left alone.
  if (rect == nullptr || rect->anchorMin != rect->anchorMax) return;
  const engine::CanvasScaler* scaler = _canvasScaler.Get();
  const float pixelsPerUnit = scaler != nullptr ? scaler->ScaleFor(screen) : screen.x / 1080.0f;
  const glm::vec4 safe = engine::Application::SafeArea();
  _startLocalScale = FittedToArea(_startLocalScale, rect->sizeDelta, rect->anchoredPosition,
                                  {safe.z, safe.w}, pixelsPerUnit, FIT_MARGIN);
}

glm::vec3 AnimationEmpty::FittedToArea(glm::vec3 scale, glm::vec2 size, glm::vec2 offset,
                                       glm::vec2 area, float pixelsPerUnit, float margin) {
  if (pixelsPerUnit <= 0 || size.x <= 0 || size.y <= 0 || scale.x <= 0 || scale.y <= 0)
    return scale;
  // The offset counts twice because the panel is off centre and its nearer side sets the limit:
  // 1080 units of area, an offset of 50 and a margin of 24 leave 932.
  const glm::vec2 room = area / pixelsPerUnit - 2.0f * (glm::abs(offset) + margin);
  if (room.x <= 0 || room.y <= 0) return scale;
  // Capped at 1, so a panel never grows here. Both axes share the tighter ratio: a width of 1200
  // in 1032 units of room gives 0.86.
  const float fit = std::min({1.0f, room.x / (size.x * scale.x), room.y / (size.y * scale.y)});
  return scale * fit;
}

glm::vec3 AnimationEmpty::AdaptedScale(glm::vec3 scale, WindowResolutionAdaptationType type,
                                       const engine::CanvasScaler* scaler, glm::vec2 screen) {
  if (type == WindowResolutionAdaptationType::Disabled || screen.x <= 0 || screen.y <= 0)
    return scale;
  // Both ratios are long side over short side, so they compare alike in either orientation.
  const bool portrait = screen.y > screen.x;
  float a = 16.0f / 9.0f;
  if (scaler != nullptr && scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0) {
    glm::vec2 ref = scaler->referenceResolution;
    a = portrait ? ref.y / ref.x : ref.x / ref.y;
  }
  const float b = portrait ? screen.y / screen.x : screen.x / screen.y;
  // Stretch acts only on screens longer than the reference: 16:9 against 1080x2400 gives 1.78 /
  // 2.22, a scale of 0.8. StretchMatchWidth acts only on shorter ones: 1536x2048 gives 1.33 /
  // 1.78, or 0.75.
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
