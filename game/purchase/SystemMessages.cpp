#include "game/purchase/SystemMessages.h"

#include "engine/log/Log.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace FENK {

bool SystemMessages::IsOnline() {
  VARN::VarnCore* core = VARN::Varn::Core();
  return core == nullptr || core->Net == nullptr || core->Net->IsOnline();
}

void SystemMessages::Show(const std::string& type, std::function<void()> onShow) {
  engine::Log::Warning("system message \"" + type + "\" (no windows manager to show it)");
  if (onShow) onShow();
}

}  // namespace FENK
