#include "game/windows/GameWindows.h"

#include <memory>

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"

namespace FENK {

bool GameWindows::Show(const std::string& name, std::any data, std::function<void()> onClosed) {
  VARN::VarnService* service = VARN::Varn::Service();
  VARN::IWindowsManager* windows = service != nullptr ? service->Windows : nullptr;
  if (windows == nullptr) {
    VARN::Varn::LogWarning("Cannot show " + name + ": no windows manager");
    return false;
  }
  auto options = std::make_shared<VARN::Options>();
  options->Data = std::move(data);
  options->ExecuteOnClosedWindow = std::move(onClosed);
  windows->ShowWindow(name, options);
  // The manager says nothing back; a window that could not be made leaves nothing on the stack
  // and nothing waiting (the manager has logged why).
  if (windows->HasActiveWindows()) return true;
  VARN::Varn::LogWarning("Cannot show " + name + ": the windows manager did not open it");
  return false;
}

}  // namespace FENK
