#include "game/hub/hud/HudWindows.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"

namespace FENK::Hub {

bool HudWindows::HasActiveWindows() { return false; }

bool HudWindows::ShowWindow(const std::string& name) {
  VARN::Varn::LogWarning("Cannot show " + name + ": no windows manager");
  return false;
}

}  // namespace FENK::Hub
