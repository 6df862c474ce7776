#pragma once
#include "engine/core/Component.h"

namespace engine {

// Overrides what a layout box reads of an element (canvas units; negative: not set, the
// element's graphic or layout box decides), or takes it out of the layout.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  template <class V>
  void Fields(V& v) {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth);
    v("minHeight", minHeight);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("flexibleWidth", flexibleWidth);
    v("flexibleHeight", flexibleHeight);
  }
  std::string TypeName() const override { return "LayoutElement"; }

  float Min(int axis) const { return axis == 0 ? minWidth : minHeight; }
  float Preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
  float Flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace engine
