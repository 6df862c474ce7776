#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/Options.h"

namespace VARN {

// One entry of the window stack or of the deferred queue.
struct DataWindow {
  std::string WindowName;
  std::shared_ptr<Options> WindowOptions;
  // The live window; empty for a deferred request not created yet.
  engine::Ref<BaseWindow> Behaviour;
};

}  // namespace VARN
