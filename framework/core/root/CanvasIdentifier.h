#pragma once
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Marks the scene's main interface canvas, which window animations and the tutorial look up.
class CanvasIdentifier : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "CanvasIdentifier"; }
};

}  // namespace VARN
