#include "game/tutorial/ui/RendererOptions.h"

#include <algorithm>

namespace FENK::Tutorial::UI {

void RendererOptions::Start() {
  if (autosetSortingOrder) SetSortingOrder(sortingOrder);
  if (autosetColor) SetColor(color);
}

void RendererOptions::SetSortingOrder(int32_t order) {
  sortingOrder = order;
  for (auto& ref : affectedRenderers)
    if (engine::WorldRenderer* renderer = ref.Get()) renderer->sortingOrder = order;
}

void RendererOptions::SetColor(const engine::Color& value) {
  color = value;
  Apply(value);
}

void RendererOptions::Apply(const engine::Color& value) {
  // Through SetColor so that a tinted ground piece is redrawn in the cameras' ground picture.
  for (auto& ref : affectedRenderers)
    if (engine::WorldRenderer* renderer = ref.Get()) renderer->SetColor(value);
}

void RendererOptions::AnimateColor(const engine::Color& value, float duration) {
  _from = color;
  _to = value;
  _duration = duration;
  _progress = 0;
  // A fade of no length is a plain change; dividing by it would make the first step infinite.
  if (!(duration > 0)) {
    _progress = 1.1f;
    SetColor(value);
  }
}

void RendererOptions::FixedUpdate(const engine::FrameTime& time) {
  if (_progress > 1.0f) return;
  _progress += time.deltaTime / _duration;
  color = engine::Color::Lerp(_from, _to, std::min(_progress, 1.0f));
  Apply(color);
}

}  // namespace FENK::Tutorial::UI
