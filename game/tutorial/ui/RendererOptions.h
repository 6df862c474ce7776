#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Tutorial::UI {

// Draw order and tint for a group of world renderers, set from the scene or by code, with a
// tint that can fade. It lets a lesson lift a building above the darkening, or dim and restore
// it, without knowing which renderers make it up.
class RendererOptions : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "RendererOptions"; }

  bool autosetSortingOrder = false;
  int32_t sortingOrder = 0;
  bool autosetColor = false;
  engine::Color color = engine::Color::White();
  std::vector<engine::Ref<engine::WorldRenderer>> affectedRenderers;

  template <class V>
  void Fields(V& v) {
    v("autosetSortingOrder", autosetSortingOrder);
    v("sortingOrder", sortingOrder);
    v("autosetColor", autosetColor);
    v("color", color);
    v("affectedRenderers", affectedRenderers);
  }

  void SetSortingOrder(int32_t order);
  void SetColor(const engine::Color& value);
  // Fades from the current tint to `value` over `duration` seconds of fixed steps.
  void AnimateColor(const engine::Color& value, float duration);
  int32_t OwnSortingOrder() const { return sortingOrder; }
  const engine::Color& OwnColor() const { return color; }
  bool IsAnimating() const { return _progress <= 1.0f; }

 protected:
  void Start() override;
  void FixedUpdate(const engine::FrameTime& time) override;

 private:
  void Apply(const engine::Color& value);

  engine::Color _from, _to;
  float _progress = 1.1f;  // past the end: no fade running
  float _duration = 0;
};

}  // namespace FENK::Tutorial::UI
