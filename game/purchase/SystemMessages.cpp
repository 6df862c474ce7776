#include "game/purchase/SystemMessages.h"

#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#if __has_include("framework/core/net/NetworkManager.h")
#include "framework/core/net/NetworkManager.h"
#define FENK_HAS_NETWORK_MANAGER 1
#endif

namespace FENK {

bool SystemMessages::IsOnline() {
#ifdef FENK_HAS_NETWORK_MANAGER
  VARN::VarnCore* core = VARN::Varn::Core();
  return core == nullptr || core->Net == nullptr || core->Net->IsOnline();
#else
  return true;
#endif
}

void SystemMessages::Show(const std::string& type, std::function<void()> onShow) {
  engine::Log::Warning("system message \"" + type + "\" (no windows manager to show it)");
  if (onShow) onShow();
}

}  // namespace FENK
