#pragma once
// The currency bar over the demo map: the four currencies as pills with their icons, drawn
// straight through Graphics (the demo does not depend on the UI toolkit).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {
class Graphics;
class RenderTexture;
}  // namespace engine

namespace FENK {

class DemoHud : public engine::Component {
 public:
  std::string TypeName() const override { return "DemoHud"; }
  struct Entry {
    std::string icon;
    std::string amount;
  };
  std::vector<Entry> entries = {{"Sprites/Icons/Cash", "1,05K"},
                                {"Sprites/Icons/Gem", "250"},
                                {"Sprites/Icons/Coin", "12,3M"},
                                {"Sprites/Icons/Token", "8"}};
  // Paint every pill again each frame instead of the changed ones (tests compare the two).
  bool repaintEveryFrame = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate(const engine::FrameTime&) override;

 private:
  void Draw(engine::Graphics& g);
  void PaintPill(engine::Graphics& g, glm::vec2 screen, size_t i);
  // The pixels pill `i` covers in the image (painting nothing).
  engine::Rect MeasurePill(engine::Graphics& g, glm::vec2 screen, size_t i, bool& exact);
  int _pass = 0;
  // The bar changes only when its amounts do: painted into an image, copied per frame. A
  // changed amount repaints its own pill (and the edges of neighbours its shadow reaches).
  std::shared_ptr<engine::RenderTexture> _image;
  std::vector<Entry> _painted;
  std::vector<engine::Rect> _pillBounds;
  bool _pillsExact = true;  // no pill's pixels depend on the clip it is painted under
  float _paintedWidth = 0;
};

}  // namespace FENK
