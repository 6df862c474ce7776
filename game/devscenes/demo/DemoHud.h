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
  // Paint the whole bar again each frame instead of the changed amounts (tests compare the two).
  bool repaintEveryFrame = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate(const engine::FrameTime&) override;

 private:
  void Draw(engine::Graphics& g);
  // A pill without its amount (shadow, body, icon), and the amount alone.
  void PaintPill(engine::Graphics& g, glm::vec2 screen, size_t i);
  void PaintAmount(engine::Graphics& g, glm::vec2 screen, size_t i);
  // The pixels the amount of pill `i` covers in the image (painting nothing).
  engine::Rect MeasureAmount(engine::Graphics& g, glm::vec2 screen, size_t i);
  int _pass = 0;
  // The bar changes only when its amounts do: painted into an image that is blended over the
  // world each frame. The pills without their amounts are kept apart, as drawn before any
  // straightening, so a changed amount costs restoring its own few pixels from there and
  // drawing its glyphs, which leaves exactly what painting the whole bar again would.
  std::shared_ptr<engine::RenderTexture> _image, _blank;
  std::vector<Entry> _painted;
  std::vector<engine::Rect> _amountBounds;
  float _paintedWidth = 0;
};

}  // namespace FENK
