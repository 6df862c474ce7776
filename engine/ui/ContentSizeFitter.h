#pragma once
#include "engine/core/Component.h"

namespace engine {

// Sizes its own element to its content along each axis: the layout box's or the graphic's
// minimum or preferred size (a scroll list's content grows with its rows).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  template <class V>
  void Fields(V& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }
  std::string TypeName() const override { return "ContentSizeFitter"; }
  FitMode Fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
};

}  // namespace engine
