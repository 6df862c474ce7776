#pragma once
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Marks a button inside a window template as the window's submit button.
class SubmitWindowButton : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "SubmitWindowButton"; }
};

}  // namespace VARN
