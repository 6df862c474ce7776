#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/root/VARNBehaviour.h"
#include "framework/windows/DataWindow.h"
#include "framework/windows/IWindowsManager.h"

namespace VARN {

class ContainerWindows;
class ObjectsManager;

// Creates, stacks, shows, hides, restores and destroys every window, on the framework's root
// object for the whole process. A window is made from the template its name has in the
// current scene's container, under the scene's object tagged "WindowsManager"; the first
// window of a stack brings up the dimming layer and the last one to close takes it away.
//
// Show requests made while a window is being created, opened or closed wait (first in,
// first out) until the whole stack has closed. Steps that must not run inside a window's own
// callbacks wait for the manager's next frame, one step per frame.
class WindowsManager : public VARNBehaviour, public IWindowsManager {
 public:
  std::string TypeName() const override { return "WindowsManager"; }
  static constexpr const char* MANAGER_TAG = "WindowsManager";
  static constexpr float SHOW_FADE = 0.5f;
  static constexpr float HIDE_FADE = 0.2f;
  static constexpr float COLOR_FADE = 0.2f;

  ~WindowsManager() override;

  bool HasActiveWindows() const override { return !_windows.empty() || !_deferredWindows.empty(); }
  std::string NameShowedWindow() const override;
  const WindowsSettings* Settings() const override { return _settings; }
  void ShowWindow(const std::string& name, std::shared_ptr<Options> windowOptions = nullptr,
                  bool isDeferred = false) override;

  // The live window on top of the stack; null when there is none.
  BaseWindow* TopWindow() const;
  size_t StackSize() const { return _windows.size(); }
  size_t DeferredCount() const { return _deferredWindows.size(); }
  bool CanShowAnotherWindow() const { return _canShowAnotherWindow; }

  // The scene loader's events (also reached directly when there is no scene loader).
  void OnSceneLoadStarted(const std::string& sceneName);
  void OnSceneLoaded(const std::string& sceneName);

 protected:
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void LoadContainer(const std::string& sceneName);
  void CreateObjectsManager();
  // False when the window could not be made (logged); nothing then changed but the log.
  bool CreateWindow(const std::string& name, std::shared_ptr<Options> options);
  void InitializeWindow(engine::Ref<BaseWindow> window);
  void StartWindow();
  void ApplyBlackout(BaseWindow& window);
  void Restore();
  void AllClosed();
  // A window that closed itself while initialising (it had nothing to show).
  void DropUnshown(BaseWindow& window);
  void SubscribeBlackout(bool subscribe);
  void Subscribe(BaseWindow& window);

  void OnWindowStart(BaseWindow* window);
  void OnWindowShown(BaseWindow* window);
  void OnWindowClose(BaseWindow* window);
  void OnWindowClosed(BaseWindow* window);
  void OnWindowSubmit(BaseWindow* window);
  void OnWindowCancel(BaseWindow* window);
  void OnBlackoutClicked();

  const WindowsSettings* _settings = nullptr;
  bool _hasObjectsTemplate = false;
  const ContainerWindows* _containerWindows = nullptr;
  std::vector<DataWindow> _windows;
  std::vector<DataWindow> _deferredWindows;
  std::function<void()> _onNextUpdateAction;
  bool _canShowAnotherWindow = false;
  bool _blackoutSubscribed = false;
  bool _sceneEvents = false;
};

}  // namespace VARN
