#pragma once
// The currency bar over the demo map: the four currencies as pills with their icons, drawn
// straight through Graphics (the demo does not depend on the UI toolkit).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Graphics;

class DemoHud : public Component {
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

 private:
  void Draw(Graphics& g);
  int _pass = 0;
};

}  // namespace engine
