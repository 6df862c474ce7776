#pragma once

#include "engine/core/Node.h"

namespace VARN {

// The developer's tools, made only when the configuration switches them on (or `--debug`
// does, in a build that has them): frame rate and version labels, the cheat panel in every
// game scene, and the log console.
class DebugTools {
 public:
  explicit DebugTools(engine::Node* root);
  // False in a release build, which leaves the tools out whatever the configuration says.
  static bool Compiled();
  bool Enabled() const { return _enabled; }

 private:
  bool _enabled = false;
};

}  // namespace VARN
