/*
 * Opens a chosen scene once the framework is up. Start either continues at once or waits for the
 * initialized event; OnInitialized then prepares the saves, registers the exit action and requests
 * the scene, in that order, so the scene finds both in place.
 */
#include "framework/core/startup/EditorLoader.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/startup/Loader.h"

namespace VARN {

void EditorLoader::Start() {
  if (Varn::IsInitialized()) {
    OnInitialized();
    return;
  }
  Varn::OnInitialized.Add(this, &EditorLoader::OnInitialized);
  // Subscribed and flagged before BuildUp, so that an initialization finishing inside that call is
  // still heard and unsubscribed.
  _waiting = true;
  Varn::BuildUp();
}

void EditorLoader::OnDestroy() {
  if (_waiting) Varn::OnInitialized.Remove(this, &EditorLoader::OnInitialized);
  _waiting = false;
}

void EditorLoader::OnInitialized() {
  if (_waiting) Varn::OnInitialized.Remove(this, &EditorLoader::OnInitialized);
  _waiting = false;
  if (VarnCore* core = Varn::Core()) core->LoadComponents();
  Varn::Log("Editor loader is ready!");
  if (VarnService* service = Varn::Service())
    if (service->BackButtonService != nullptr)
      service->BackButtonService->AddEscapeAction(Loader::ExitAction());
  engine::Engine* engine = GetEngine();
  // With no target set, the framework stays up and no scene is loaded.
  if (engine == nullptr || TargetScene.empty()) return;
  if (!engine->Scenes().LoadSceneAsync(TargetScene))
    engine::Log::Error("scene \"" + TargetScene + "\" could not be loaded");
}

}  // namespace VARN
