/*
 * Turns save notices into system message windows. A new notice, a loaded scene and the component's
 * own start all lead to TryShow, which leaves the notices queued until the service, its windows
 * manager and a tagged node in the scene are all there.
 */
#include "framework/windows/SaveNotices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/save/SaveDB.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsManager.h"

namespace VARN {

// Drops a leading "str_" and then every underscore; a key without the prefix is kept from its
// first character, so "save_failed" also gives "savefailed".
std::string SaveNotices::MessageType(const std::string& noticeKey) {
  std::string type;
  for (char c : noticeKey.substr(noticeKey.rfind("str_", 0) == 0 ? 4 : 0))
    if (c != '_') type += c;
  return type;
}

void SaveNotices::Start() {
  SaveDB::OnNotice().Add(this, &SaveNotices::OnNotice);
  if (SceneLoaderManager::Instance != nullptr)
    SceneLoaderManager::Instance->OnSceneLoaded.Add(this, &SaveNotices::OnSceneLoaded);
  _subscribed = true;
  // Picks up notices posted before the subscription, which raise no further event here.
  TryShow();
}

void SaveNotices::Unsubscribe() {
  // Runs from both OnDestroy and the destructor; the flag makes the second call do nothing.
  if (!_subscribed) return;
  SaveDB::OnNotice().Remove(this, &SaveNotices::OnNotice);
  if (SceneLoaderManager::Instance != nullptr)
    SceneLoaderManager::Instance->OnSceneLoaded.Remove(this, &SaveNotices::OnSceneLoaded);
  _subscribed = false;
}

void SaveNotices::OnSceneLoaded(const std::string&) { TryShow(); }

void SaveNotices::OnNotice(const SaveDB::Notice&) { TryShow(); }

bool SaveNotices::TryShow() {
  VarnService* service = Varn::Service();
  engine::Engine* engine = GetEngine();
  // Only a scene that holds the window hubs can show a message; elsewhere the notice waits.
  if (service == nullptr || service->Windows == nullptr || engine == nullptr ||
      engine->FindNodeWithTag(WindowsManager::MANAGER_TAG) == nullptr)
    return false;
  // Taken only after the checks above, since notices taken earlier would be lost with no window to
  // show them. With none waiting the result is still true.
  for (const auto& notice : SaveDB::TakeNotices()) {
    auto options = std::make_shared<Options>();
    SystemWindow::Data data;
    data.Type = MessageType(notice.key);
    options->Data = data;
    service->Windows->ShowWindow(SystemWindow::NAME, options);
  }
  return true;
}

}  // namespace VARN
