#pragma once
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiFields.h"

namespace engine {

// A layout box: places its active children one after another along its axis, inside the
// padding and with `spacing` between them. With "control" set on an axis it also sizes them
// (between their minimum and preferred sizes, sharing what is left by their flexible
// sizes); with "force expand" every child is flexible. Children it places are driven: their
// anchors, size and position along that axis are overwritten on every layout.
class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  template <class V>
  void Fields(V& v) {
    v("padding", padding);
    v("spacing", spacing);
    v("childAlignment", childAlignment);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
    v("reverseArrangement", reverseArrangement);
  }

  // The axis along which children follow each other: 0 horizontal, 1 vertical.
  virtual int Axis() const = 0;
  bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool ForcesExpand(int axis) const {
    return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  }

  // The sizes the last layout computed for the box itself (its layout input).
  float MinSize(int axis) const { return _min[axis]; }
  float PreferredSize(int axis) const { return _preferred[axis]; }
  float FlexibleSize(int axis) const { return _flexible[axis]; }

 private:
  friend class UiLayout;
  float _min[2] = {0, 0};
  float _preferred[2] = {0, 0};
  float _flexible[2] = {0, 0};
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  int Axis() const override { return 0; }
  std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  int Axis() const override { return 1; }
  std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
