#pragma once
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Marks a button inside a window template as the window's cancel (close) button.
class CancelWindowButton : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "CancelWindowButton"; }
};

}  // namespace VARN
