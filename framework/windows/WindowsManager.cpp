/*
 * Keeps a stack of windows and a queue of postponed requests, and drives each window through a
 * chain of callbacks and steps run from Update. CreateWindow pushes the entry and hooks OnStart;
 * OnWindowStart queues InitializeWindow, which queues StartWindow, which shows the window. When it
 * closes, OnWindowClosed removes the entry and queues a step that destroys the node and calls
 * Restore, which brings back the window below or pulls the next request. The flag
 * _canShowAnotherWindow is the gate that sends requests to the queue while it is false, and
 * _onNextUpdateAction is a single slot, so a step put there replaces one still waiting.
 */
#include "framework/windows/WindowsManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/helpers/Check.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/windows/BlackoutOverlap.h"
#include "framework/windows/ContainerWindows.h"
#include "framework/windows/ObjectsManager.h"
#include "framework/windows/WindowsSettings.h"

namespace VARN {
namespace {
void Raise(Trigger trigger, const std::string& name) {
  Triggers::Process(trigger, TriggerGroup::View, name);
}
std::string CurrentScene(engine::Engine* engine) {
  // The loader manager's name wins over the engine's active scene; with neither, the name is
  // empty.
  if (SceneLoaderManager::Instance != nullptr) return SceneLoaderManager::CurrentSceneName();
  return engine != nullptr ? engine->ActiveScene().Name() : std::string();
}
}  // namespace

WindowsManager::~WindowsManager() = default;

std::string WindowsManager::NameShowedWindow() const {
  return _windows.empty() ? std::string() : _windows.back().WindowName;
}

BaseWindow* WindowsManager::TopWindow() const {
  // Null can also come from a non-empty stack, when the top entry's window is already gone.
  return _windows.empty() ? nullptr : _windows.back().Behaviour.Get();
}

void WindowsManager::Start() {
  _settings = engine::Resources::Load<WindowsSettings>(WindowsSettings::RESOURCE_PATH);
  Check::IsNotNull(_settings, "Windows Settings is not loaded");
  // Remembered so that CreateObjectsManager does not try to instantiate a template that failed to
  // load here.
  _hasObjectsTemplate = engine::Resources::LoadJson(ObjectsManager::TEMPLATE_PATH) != nullptr;
  Check::IsTrue(_hasObjectsTemplate, "Objects Windows Manager is not loaded");
  LoadContainer(CurrentScene(GetEngine()));
  // At boot the first scene is usually still loading: its loaded event makes the hubs, and
  // looking for the tagged object in the empty scene before it would only log a false alarm.
  if (GetEngine() == nullptr || !GetEngine()->Scenes().IsLoading()) CreateObjectsManager();
  if (auto* loader = dynamic_cast<SceneLoaderManager*>(SceneLoaderManager::Instance)) {
    loader->OnSceneLoadStarted.Add(this, &WindowsManager::OnSceneLoadStarted);
    loader->OnSceneLoaded.Add(this, &WindowsManager::OnSceneLoaded);
    // Tells OnDestroy that there are handlers to take off; it stays false when no scene loader was
    // found.
    _sceneEvents = true;
  }
}

void WindowsManager::OnDestroy() {
  if (_sceneEvents)
    if (auto* loader = dynamic_cast<SceneLoaderManager*>(SceneLoaderManager::Instance)) {
      loader->OnSceneLoadStarted.Remove(this, &WindowsManager::OnSceneLoadStarted);
      loader->OnSceneLoaded.Remove(this, &WindowsManager::OnSceneLoaded);
    }
  _sceneEvents = false;
  SubscribeBlackout(false);
}

void WindowsManager::Update(const engine::FrameTime&) {
  if (!_onNextUpdateAction) return;
  // The step is moved out and the slot emptied before the call, because the step may fill the slot
  // itself: InitializeWindow queues StartWindow. Clearing it afterwards would lose that next step.
  auto step = std::move(_onNextUpdateAction);
  _onNextUpdateAction = nullptr;
  step();
}

void WindowsManager::LoadContainer(const std::string& sceneName) {
  _containerWindows = ContainerWindows::LoadFor(sceneName);
}

void WindowsManager::CreateObjectsManager() {
  engine::Engine* engine = GetEngine();
  engine::Node* tagged = engine != nullptr ? engine->FindNodeWithTag(MANAGER_TAG) : nullptr;
  Check::IsNotNull(tagged, "ContainerWindowsManager is not exists on scene");
  if (tagged != nullptr) {
    bool exists = false;
    // A child already marked destroyed does not count, so hubs that are on their way out get a
    // replacement.
    for (const auto& child : tagged->Children())
      if (child->GetComponent<ObjectsManager>() != nullptr && !child->IsDestroyed()) exists = true;
    if (!exists && _hasObjectsTemplate) {
      std::string error;
      engine::Node* made =
          engine::Template::Instantiate(ObjectsManager::TEMPLATE_PATH, tagged, &error);
      if (made == nullptr) engine::Log::Error("Objects Windows Manager: " + error);
    }
  }
  // The gate opens even when no hubs were made; a request then reaches CreateWindow, which logs
  // why it fails, instead of waiting in the queue.
  _canShowAnotherWindow = true;
  // Requests made before the hubs existed waited in the queue; nothing else would pull them.
  if (_windows.empty() && !_deferredWindows.empty()) Restore();
}

void WindowsManager::ShowWindow(const std::string& name, std::shared_ptr<Options> windowOptions,
                                bool isDeferred) {
  if (!windowOptions) windowOptions = std::make_shared<Options>();
  // With one window shown and the gate open, a plain request stacks on top at once, while a
  // deferred one waits until the stack is empty. With an empty stack and an open gate both are
  // shown at once; with the gate closed both wait.
  if ((!isDeferred || _windows.empty()) && _canShowAnotherWindow) {
    // Closed before the window is made, so that a request arriving during creation joins the
    // queue.
    _canShowAnotherWindow = false;
    if (!CreateWindow(name, std::move(windowOptions))) {
      // The request cannot be shown; it must not hold the gate shut for the next one.
      _canShowAnotherWindow = true;
    }
    return;
  }
  _deferredWindows.push_back({name, std::move(windowOptions), nullptr});
}

// Everything that can fail comes before the push onto the stack. The node starts under
// InitializeWindowHub and stays there until StartWindow moves it to the hub of shown windows.
bool WindowsManager::CreateWindow(const std::string& name, std::shared_ptr<Options> options) {
  const std::string* path =
      _containerWindows != nullptr ? _containerWindows->GetWindow(name) : nullptr;
  if (!Check::IsNotNull(path, "Window is not exists in container")) {
    engine::Log::Error("window \"" + name + "\" is not shown: no template for it in the container");
    return false;
  }
  ObjectsManager* objects = ObjectsManager::Current();
  if (objects == nullptr || objects->InitializeWindowHub() == nullptr) {
    Check::IsNotNull(nullptr, "ContainerWindowsManager is not exists on scene");
    engine::Log::Error("window \"" + name + "\" is not shown: the scene has no window hubs");
    return false;
  }
  std::string error;
  engine::Node* node = engine::Template::Instantiate(*path, objects->InitializeWindowHub(), &error);
  if (node == nullptr) {
    engine::Log::Error("window \"" + name + "\" is not shown: " + error);
    return false;
  }
  // The close and show handlers read the window's name back from its node, and OnWindowClosed
  // finds the stack entry by it, so the node has to carry the requested name and not the
  // template's.
  node->SetName(name);
  BaseWindow* window = node->GetComponent<BaseWindow>();
  if (window == nullptr) {
    engine::Log::Error("window \"" + name + "\" is not shown: its template \"" + *path +
                       "\" has no BaseWindow on its top node");
    engine::Object::Destroy(node);
    return false;
  }
  // Set before the options are moved into the stack entry below; window and entry share one
  // object.
  window->WindowOptions = options;
  window->OnStart.Add(this, &WindowsManager::OnWindowStart);
  // Taken before the push, so zero means that this window starts a new stack and has to bring up
  // the dimming layer.
  const size_t n = _windows.size();
  _windows.push_back({name, std::move(options), window});
  // The windows take no input from here until StartWindow, or DropUnshown if the window gives up,
  // switches the group back on.
  if (auto* group = objects->WindowsCanvasGroup()) group->interactable = false;
  if (n == 0) {
    SubscribeBlackout(true);
    if (IBlackoutOverlap* blackout = objects->BlackoutOverlap()) blackout->Show(SHOW_FADE);
    Raise(Trigger::WindowShowStarted, name);
  }
  return true;
}

void WindowsManager::OnWindowStart(BaseWindow* window) {
  ApplyBlackout(*window);
  // Start matters once per window, so the handler takes itself off.
  window->OnStart.Remove(this, &WindowsManager::OnWindowStart);
  // Held as a reference that can go null: the window may be destroyed before the next frame, and
  // InitializeWindow checks for that.
  engine::Ref<BaseWindow> ref = window;
  _onNextUpdateAction = [this, ref] { InitializeWindow(ref); };
}

void WindowsManager::InitializeWindow(engine::Ref<BaseWindow> ref) {
  BaseWindow* window = ref.Get();
  if (window == nullptr) return;
  window->Initialize(window->WindowOptions ? window->WindowOptions->Data : std::any());
  // A window that closed itself inside Initialize is taken off the stack here and never reaches
  // StartWindow.
  if (!window->IsInitialize) {
    DropUnshown(*window);
    return;
  }
  _onNextUpdateAction = [this] { StartWindow(); };
}

void WindowsManager::StartWindow() {
  ObjectsManager* objects = ObjectsManager::Current();
  if (objects != nullptr)
    if (auto* group = objects->WindowsCanvasGroup()) group->interactable = true;
  if (_windows.empty()) return;
  // Deals with the window directly below the new one. In a stack of three, entry 1 is moved or
  // hidden; entry 0 had its turn when entry 1 started. A Blackout window moves to its own hub and
  // is not hidden, which Restore relies on when it brings the window back.
  if (_windows.size() > 1) {
    if (BaseWindow* below = _windows[_windows.size() - 2].Behaviour.Get()) {
      if (below->OverlapWindowType() == OverlapWindowType::Blackout) {
        if (objects != nullptr && objects->BlackoutWindowsHub() != nullptr)
          below->GetNode()->SetParent(objects->BlackoutWindowsHub());
      } else {
        below->Hide();
      }
    }
  }
  DataWindow& top = _windows.back();
  BaseWindow* window = top.Behaviour.Get();
  if (window == nullptr) return;
  // Hooked before Show, so that OnShown raised from within it is not missed. This runs once per
  // window; Restore shows the same window again without adding the handlers a second time.
  Subscribe(*window);
  Raise(Trigger::WindowShow, top.WindowName);
  if (objects != nullptr && objects->WindowsHub() != nullptr)
    window->GetNode()->SetParent(objects->WindowsHub());
  window->Show();
}

void WindowsManager::Subscribe(BaseWindow& window) {
  window.OnShown.Add(this, &WindowsManager::OnWindowShown);
  window.OnClose.Add(this, &WindowsManager::OnWindowClose);
  window.OnClosed.Add(this, &WindowsManager::OnWindowClosed);
  // Escape and cancel share a handler, so both end with the same callback from the options.
  window.OnEscape.Add(this, &WindowsManager::OnWindowCancel);
  window.OnSubmit.Add(this, &WindowsManager::OnWindowSubmit);
  window.OnCancel.Add(this, &WindowsManager::OnWindowCancel);
}

void WindowsManager::ApplyBlackout(BaseWindow& window) {
  const bool projectBlur = _settings != nullptr && _settings->blurEnabled;
  // Project blur on: each type but Disabled blurs. Project blur off: Enabled alone does. A type
  // that is neither therefore follows the project setting.
  const bool blur = projectBlur ? window.BlurType() != WindowBlurType::Disabled
                                : window.BlurType() == WindowBlurType::Enabled;
  engine::Color color = window.BlackoutType() == WindowBlackoutType::Custom ? window.BlackoutColor()
                        : _settings != nullptr ? _settings->defaultBlackoutColor
                                               : WindowsSettings{}.defaultBlackoutColor;
  if (IObjectsManager* objects = ObjectsManager::Objects())
    if (IBlackoutOverlap* blackout = objects->BlackoutOverlap())
      blackout->UpdateState(color, blur, COLOR_FADE);
}

void WindowsManager::OnWindowShown(BaseWindow* window) {
  // Opened before the trigger is raised, so a listener may stack another window straight away.
  _canShowAnotherWindow = true;
  Raise(Trigger::WindowShown, window->GetNode()->Name());
}

void WindowsManager::OnWindowClose(BaseWindow* window) {
  // Stays closed until the step queued by OnWindowClosed runs, so requests made during the closing
  // wait in the queue.
  _canShowAnotherWindow = false;
  Raise(Trigger::WindowCloseStarted, window->GetNode()->Name());
}

void WindowsManager::OnWindowSubmit(BaseWindow* window) {
  window->Close(window->WindowOptions ? window->WindowOptions->ExecuteOnSubmitActionWindow
                                      : nullptr);
}

void WindowsManager::OnWindowCancel(BaseWindow* window) {
  window->Close(window->WindowOptions ? window->WindowOptions->ExecuteOnCancelActionWindow
                                      : nullptr);
}

void WindowsManager::OnWindowClosed(BaseWindow* window) {
  const std::string name = window->GetNode()->Name();
  std::shared_ptr<Options> options;
  // Searched from the top, so of two windows with the same name the later one is removed.
  for (auto it = _windows.rbegin(); it != _windows.rend(); ++it) {
    BaseWindow* entry = it->Behaviour.Get();
    if (entry != nullptr && entry->GetNode()->Name() == name) {
      options = it->WindowOptions;
      // Turns the reverse iterator into a forward one for the same element: at the top of a stack
      // of three, std::next(it).base() points at index 2.
      _windows.erase(std::next(it).base());
      break;
    }
  }
  // Runs after the entry has left the stack but before the gate reopens: a window requested here
  // is queued, and Restore picks it up once the stack is empty.
  if (options && options->ExecuteOnClosedWindow) options->ExecuteOnClosedWindow();
  Raise(Trigger::WindowClosed, name);
  engine::Ref<engine::Node> node = window->GetNode();
  _onNextUpdateAction = [this, node] {
    _canShowAnotherWindow = true;
    engine::Object::Destroy(node.Get());
    Restore();
  };
}

// Undoes what CreateWindow set up: the stack entry, the blocked input, the node and the closed
// gate. It runs from Update and not from a window callback, so it needs no queued step of its own.
void WindowsManager::DropUnshown(BaseWindow& window) {
  engine::Log::Warning("window \"" + window.GetNode()->Name() +
                       "\" closed itself while initialising; it is not shown");
  for (auto it = _windows.rbegin(); it != _windows.rend(); ++it)
    if (it->Behaviour.Get() == &window) {
      _windows.erase(std::next(it).base());
      break;
    }
  if (ObjectsManager* objects = ObjectsManager::Current())
    if (auto* group = objects->WindowsCanvasGroup()) group->interactable = true;
  engine::Object::Destroy(window.GetNode());
  _canShowAnotherWindow = true;
  Restore();
}

// Decides what comes next after a window has gone: the new top of the stack first, then the queue,
// and AllClosed when both are empty.
void WindowsManager::Restore() {
  if (!_windows.empty()) {
    BaseWindow* window = _windows.back().Behaviour.Get();
    if (window == nullptr) return;
    ObjectsManager* objects = ObjectsManager::Current();
    if (window->OverlapWindowType() == OverlapWindowType::Blackout) {
      if (objects != nullptr && objects->WindowsHub() != nullptr) {
        engine::Node* hub = objects->WindowsHub();
        // The slot of the hub's current last child: with three children i is 2, and an empty hub
        // gives 0. It is computed before SetParent changes the count.
        const int i = hub->ChildCount() > 0 ? static_cast<int>(hub->ChildCount()) - 1 : 0;
        window->GetNode()->SetParent(hub, i);
        window->GetNode()->SetSiblingIndex(i);
      }
      window->ShowFromBlackout();
    } else {
      // Closed until OnWindowShown, as for a new window; the Blackout branch leaves the gate as it
      // is.
      _canShowAnotherWindow = false;
      window->Show();
    }
    // Colour and blur belong to the window on top, so the layer has to be set back from those of
    // the closed one.
    ApplyBlackout(*window);
    return;
  }
  // Deferred requests whose window cannot be made are dropped one after another; the gate
  // stays open for each.
  while (!_deferredWindows.empty()) {
    // Taken out of the queue before creation, so a failing request is not tried again. After the
    // first success the rest wait for the new stack to close.
    DataWindow next = std::move(_deferredWindows.front());
    _deferredWindows.erase(_deferredWindows.begin());
    if (CreateWindow(next.WindowName, std::move(next.WindowOptions))) return;
  }
  AllClosed();
}

void WindowsManager::AllClosed() {
  Raise(Trigger::WindowAllClosed, "");
  // Unhooked before the fade begins, so clicks on the vanishing layer no longer reach the manager.
  SubscribeBlackout(false);
  if (IObjectsManager* objects = ObjectsManager::Objects())
    if (IBlackoutOverlap* blackout = objects->BlackoutOverlap()) blackout->Hide(HIDE_FADE);
}

void WindowsManager::SubscribeBlackout(bool subscribe) {
  IObjectsManager* objects = ObjectsManager::Objects();
  IBlackoutOverlap* blackout = objects != nullptr ? objects->BlackoutOverlap() : nullptr;
  // Repeated calls with the same value change nothing, which keeps the click handler from being
  // added twice.
  if (subscribe == _blackoutSubscribed) return;
  _blackoutSubscribed = subscribe;
  if (blackout == nullptr) return;
  if (subscribe)
    blackout->OnClicked.Add(this, &WindowsManager::OnBlackoutClicked);
  else
    blackout->OnClicked.Remove(this, &WindowsManager::OnBlackoutClicked);
}

void WindowsManager::OnBlackoutClicked() {
  if (BaseWindow* top = TopWindow()) top->HandleClickOnBlackoutOverlap();
}

void WindowsManager::OnSceneLoadStarted(const std::string&) {
  for (auto& entry : _windows)
    if (BaseWindow* window = entry.Behaviour.Get()) engine::Object::Destroy(window->GetNode());
  // A waiting step may hold a window or node of the scene that is leaving, so it is dropped with
  // the stack and the queue. No close triggers or option callbacks run on this path.
  _onNextUpdateAction = nullptr;
  _windows.clear();
  _deferredWindows.clear();
  // The dimming layer leaves with the old scene's hubs.
  _blackoutSubscribed = false;
  _canShowAnotherWindow = true;
}

void WindowsManager::OnSceneLoaded(const std::string& sceneName) {
  // The container has to come first: CreateObjectsManager may call Restore, which looks up queued
  // names in it.
  LoadContainer(sceneName);
  CreateObjectsManager();
}

}  // namespace VARN
