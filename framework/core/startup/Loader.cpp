/*
 * Walks the game from a cold start or a restart to its first game scene. Once the framework is
 * ready, the logo fades in, consent is settled, the logo fades out and the transit screen comes
 * up; this part runs on callbacks. Then the two flags open Update, which moves through the
 * remaining states one frame at a time until LoaderReady opens the game scene or stops at the
 * update prompt. Callbacks handed to other objects hold a Ref to the loader, since it may be
 * destroyed before they run.
 */
#include "framework/core/startup/Loader.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/services/gdpr/GDPRController.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"
#include "framework/windows/SystemWindow.h"

namespace VARN {
namespace {
// Platform start-up objects (social network, attribution): made when their resource exists.
constexpr const char* SOCIAL_STARTUP = "SocialNetworkStartup";
constexpr const char* ATTRIBUTION_STARTUP = "AttributionStartup";
// Only the address matters: it gives every exit action the same tag, whichever loader registers
// it.
char EXIT_TAG;

void InstantiateIfPresent(engine::Node* parent, const char* path) {
  if (parent == nullptr || !engine::Resources::Exists(path)) return;
  std::string error;
  if (engine::Template::Instantiate(path, parent, &error) == nullptr)
    engine::Log::Warning(std::string("start-up object \"") + path + "\": " + error);
}
}  // namespace

BackButton::Action Loader::ExitAction() {
  return BackButton::Action::Make(nullptr, &EXIT_TAG, [] { Varn::ExitGame(); });
}

void Loader::Start() {
  // The logo starts invisible, so that the first fade has something to bring in.
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 0;
  if (Varn::IsInitialized()) {
    // Reloaded by a restart: the framework is there already.
    OnInitialized();
    return;
  }
  InstantiateIfPresent(GetNode(), SOCIAL_STARTUP);
  InstantiateIfPresent(GetNode(), ATTRIBUTION_STARTUP);
  Varn::OnInitialized.Add(this, &Loader::OnInitialized);
  // Set before BuildUp, so that an initialization finishing inside that call still finds the flag
  // and removes the handler.
  _waitingForFramework = true;
  Varn::BuildUp();
}

void Loader::OnDestroy() {
  if (_waitingForFramework) Varn::OnInitialized.Remove(this, &Loader::OnInitialized);
  _waitingForFramework = false;
  // The fade's end callback uses this loader, so the tween must not outlive it.
  _fade.Kill();
}

void Loader::OnInitialized() {
  if (_waitingForFramework) Varn::OnInitialized.Remove(this, &Loader::OnInitialized);
  _waitingForFramework = false;
  FadeLogo(1.0f, FADE_IN_SECONDS, [this] {
    stateLoader = StateLoader::GDPR;
    RunConsentState();
  });
}

void Loader::FadeLogo(float alpha, float seconds, std::function<void()> onComplete) {
  // Only one fade runs at a time; a fade-out asked for early takes over from the fade-in.
  _fade.Kill();
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) {
    // A loader scene without a logo still walks its states on the same clock.
    DoActionAfterDelay(seconds, std::move(onComplete));
    return;
  }
  _fade = engine::UiTweens::Fade(group, alpha, seconds);
  _fade.SetTarget(this).OnComplete(std::move(onComplete));
}

void Loader::RunConsentState() {
  // This pair of values keeps Update idle while consent is pending; the callback in
  // EndConsentState reverses both.
  IsExecuteStateLoader = true;
  IsEndStateLoader = false;
  VarnService* service = Varn::Service();
  GDPRController* gdpr = service != nullptr ? service->GDPR : nullptr;
  // Without a consent service there is nothing to ask, and start-up goes on as if consent were
  // given.
  if (gdpr == nullptr) {
    EndConsentState();
    return;
  }
  if (gdpr->Model().IsFirstLauched()) gdpr->SetStateWasFirstLauched();
  // Consent given in an earlier run skips the window.
  if (gdpr->Model().IsApply()) {
    EndConsentState();
    return;
  }
  Varn::Log("Loader: asking for consent");
  engine::Ref<Loader> self = this;
  gdpr->Show([self] {
    if (Loader* loader = self.Get()) loader->EndConsentState();
  });
}

void Loader::EndConsentState() {
  DoActionAfterDelay(CONSENT_WAIT_SECONDS, [this] {
    FadeLogo(0.0f, FADE_OUT_SECONDS, [this] {
      // Runs when the transit screen covers the view, or directly when there is no scene manager.
      // The state moves on before the flags open Update, so that Update does not see the consent
      // state, which its switch ignores.
      auto advance = [self = engine::Ref<Loader>(this)] {
        Loader* loader = self.Get();
        if (loader == nullptr) return;
        loader->Advance();
        loader->IsExecuteStateLoader = false;
        loader->IsEndStateLoader = true;
      };
      if (ISceneLoaderManager* scenes = SceneLoaderManager::Instance)
        scenes->PrepareTransit(advance);
      else
        advance();
    });
  });
}

// Steps by adding one, so the enumerators from GDPR to LoadDataComponents must stay consecutive
// and in start-up order. A value outside that range goes straight to Completed.
void Loader::Advance() {
  const auto state = static_cast<int32_t>(stateLoader);
  if (state >= static_cast<int32_t>(StateLoader::GDPR) &&
      state <= static_cast<int32_t>(StateLoader::LoadDataComponents))
    stateLoader = static_cast<StateLoader>(state + 1);
  else
    stateLoader = StateLoader::Completed;
}

// Handles one state per frame. Starting from ObtainServerData, the next three updates reach
// Migrations, LoadDataComponents and Completed, and the fourth calls LoaderReady.
void Loader::Update(const engine::FrameTime&) {
  if (IsExecuteStateLoader || !IsEndStateLoader) return;
  switch (stateLoader) {
    case StateLoader::ObtainServerData:
      // The server data was fetched when the core started.
      stateLoader = StateLoader::Migrations;
      break;
    case StateLoader::Migrations:
      // Old saves are brought up to date here, before the game scene reads any of its
      // records; the core runs this once per process, so a restart passes straight on.
      if (VarnCore* core = Varn::Core()) core->LoadComponents();
      stateLoader = StateLoader::LoadDataComponents;
      break;
    case StateLoader::LoadDataComponents:
      stateLoader = StateLoader::Completed;
      break;
    case StateLoader::Completed:
      LoaderReady();
      break;
    default:
      break;
  }
}

void Loader::LoaderReady() {
  // With both flags down Update returns early, so LoaderReady is not called again on each frame of
  // the delay below.
  IsExecuteStateLoader = false;
  IsEndStateLoader = false;
  Varn::Log("Loader is ready!");
  DoActionAfterDelay(READY_DELAY_SECONDS, [this] {
    VarnCore* core = Varn::Core();
    // The version check comes before the exit action and the scene load: when an update is
    // required, neither happens and the player stays in the loader.
    if (core != nullptr && core->Net != nullptr && core->Net->IsRaiseVersion()) {
      ShowUpdatePrompt();
      return;
    }
    // Registered before the scene is requested, so that the exit action lies beneath whatever the
    // game scene adds to the back key later.
    if (VarnService* service = Varn::Service())
      if (service->BackButtonService != nullptr)
        service->BackButtonService->AddEscapeAction(ExitAction());
    Varn::Log(std::string("Loader: opening ") + GAME_SCENE);
    if (ISceneLoaderManager* scenes = SceneLoaderManager::Instance) scenes->LoadScene(GAME_SCENE);
  });
}

void Loader::ShowUpdatePrompt() {
  // The prompt can come back many times through its close handler, but the log line and the end of
  // the transit belong to the first showing only.
  if (!_blockedByUpdate) {
    _blockedByUpdate = true;
    Varn::Log("A newer version is required; start-up stops at the update prompt");
    // The transit screen draws over every window: it goes, so the prompt can be seen.
    if (auto* scenes = dynamic_cast<SceneLoaderManager*>(SceneLoaderManager::Instance))
      if (scenes->TransitScreen() != nullptr) scenes->EndLoading();
  }
  VarnService* service = Varn::Service();
  if (service == nullptr || service->Windows == nullptr) return;
  SystemWindow::Data data;
  data.Type = UPDATE_MESSAGE;
  data.IsBlockWindow = true;
  data.OnClick = [] {
    // The core is looked up at the click, not captured, because the prompt may stay open for a
    // long time.
    if (VarnCore* core = Varn::Core()) Varn::OpenURL(core->Settings()->GetStoreURL());
  };
  auto options = std::make_shared<Options>();
  options->Data = data;
  // Nothing lies behind this prompt: should the back key close it, it comes straight back.
  options->ExecuteOnClosedWindow = [self = engine::Ref<Loader>(this)] {
    if (Loader* loader = self.Get()) loader->ShowUpdatePrompt();
  };
  service->Windows->ShowWindow(SystemWindow::NAME, options);
}

}  // namespace VARN
