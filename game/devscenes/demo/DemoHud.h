#pragma once
// The currency bar over the demo map: the four currencies as pills with their icons, drawn
// straight through Graphics (the demo does not depend on the UI toolkit).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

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

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate(const engine::FrameTime&) override;

 private:
  void Draw(engine::Graphics& g);
  void Paint(engine::Graphics& g, glm::vec2 screen);
  int _pass = 0;
  // The bar changes only when its amounts do: painted once into an image, copied per frame.
  std::shared_ptr<engine::RenderTexture> _image;
  std::vector<Entry> _painted;
  float _paintedWidth = 0;
};

}  // namespace FENK
