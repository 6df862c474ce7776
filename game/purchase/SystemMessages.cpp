/*
 * Answers whether the game is online and shows system messages to callers that wait for an answer.
 * When no window is possible Show answers at once; otherwise the window's show and close events
 * share one callback, and whichever comes first uses it up.
 */
#include "game/purchase/SystemMessages.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsManager.h"

namespace FENK {

bool SystemMessages::IsOnline() {
  VARN::VarnCore* core = VARN::Varn::Core();
  // A missing core or network manager counts as online, so its absence alone does not block a
  // purchase.
  return core == nullptr || core->Net == nullptr || core->Net->IsOnline();
}

bool SystemMessages::CanShow() {
  VARN::VarnService* service = VARN::Varn::Service();
  engine::Engine* engine = engine::Engine::Current();
  return service != nullptr && service->Windows != nullptr && engine != nullptr &&
         engine->FindNodeWithTag(VARN::WindowsManager::MANAGER_TAG) != nullptr;
}

void SystemMessages::Show(const std::string& type, std::function<void()> onShow) {
  if (!CanShow()) {
    // The buyer must still hear the answer, or its button would wait forever.
    engine::Log::Warning("system message \"" + type + "\" (no windows in this scene to show it)");
    if (onShow) onShow();
    return;
  }
  auto options = std::make_shared<VARN::Options>();
  VARN::SystemWindow::Data data;
  data.Type = type;
  // The window calls OnShow at every show animation (it shows again when uncovered): answer once.
  auto pending = std::make_shared<std::function<void()>>(std::move(onShow));
  auto answer = [pending] {
    if (!*pending) return;
    // Moved out and cleared before the call, so a callback that sets off the window again finds
    // nothing left to run.
    auto callback = std::move(*pending);
    *pending = nullptr;
    callback();
  };
  data.OnShow = answer;
  options->Data = data;
  // Closing answers too, for a window that goes away before its show event arrives.
  options->ExecuteOnClosedWindow = answer;
  VARN::Varn::Service()->Windows->ShowWindow(VARN::SystemWindow::NAME, options);
}

}  // namespace FENK
