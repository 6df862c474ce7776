#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree. Screen-space canvases cover the screen (their rectangle is the screen
// divided by the scale factor of a CanvasScaler on the same node); overlay ones are drawn over
// everything, camera ones with the world's UI pass; world-space canvases keep their own
// rectangle and node transform and are seen through the world camera. Canvases draw and take
// the pointer by sorting order (higher on top), then in the order they were enabled.
// A canvas below another canvas is part of that one's tree unless it overrides the sorting.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // a nested canvas drawn on its own at its sorting order

  template <class V>
  void Fields(V& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("overrideSorting", overrideSorting);
  }
  std::string TypeName() const override { return "Canvas"; }
  ~Canvas() override;

  // Screen pixels per canvas unit (the scaler's factor; 1 without a scaler, and for world
  // canvases, whose units are world units).
  float ScaleFactor() const { return _scaleFactor; }
  // A canvas drawn on its own: not below another canvas, or overriding its sorting.
  bool IsRootCanvas() const;

  // Rises each time a canvas is enabled: equal sorting orders draw in enabling order.
  uint64_t EnableSerial() const { return _enableSerial; }

  // The enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& Enabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiLayout;
  float _scaleFactor = 1;
  uint64_t _enableSerial = 0;
};

}  // namespace engine
