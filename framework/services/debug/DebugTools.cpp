/*
 * Adds the tool components to the given node and builds the console from its template, but only
 * when the build, the node, the core and the configuration all allow it; otherwise the object
 * stays disabled and adds nothing.
 */
#include "framework/services/debug/DebugTools.h"

#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/services/debug/CheaterController.h"
#include "framework/services/debug/FPSCounter.h"
#include "framework/services/debug/GameVersionView.h"

namespace VARN {

bool DebugTools::Compiled() {
#ifdef FUELHUB_DEBUG_TOOLS
  return true;
#else
  return false;
#endif
}

DebugTools::DebugTools(engine::Node* root) {
  VarnCore* core = Varn::Core();
  if (!Compiled() || root == nullptr || core == nullptr || !core->Config().DebugComponentsEnabled())
    return;
  _enabled = true;
  root->AddComponent<FPSCounter>();
  root->AddComponent<GameVersionView>();
  root->AddComponent<CheaterController>();
  std::string error;
  // A failed console is logged, while the other tools stay and Enabled() remains true.
  if (!engine::Template::Instantiate("Console", root, &error))
    engine::Log::Error("debug tools: " + error);
}

}  // namespace VARN
