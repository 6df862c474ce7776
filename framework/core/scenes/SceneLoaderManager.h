#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/scenes/ISceneLoaderManager.h"

namespace VARN {

class SceneLoaderObject;

// Every scene change goes through here. A full change runs behind the transit screen and
// saves first; loading the loader scene, or the hub again while it is active, is a quick
// change without either. A component on the framework's root.
class SceneLoaderManager : public VARNBehaviour, public ISceneLoaderManager {
 public:
  std::string TypeName() const override { return "SceneLoaderManager"; }
  // A loader deleted with its engine (no destroy callbacks then) must not stay the instance.
  ~SceneLoaderManager() override {
    if (Instance == this) Instance = nullptr;
  }

  static inline ISceneLoaderManager* Instance = nullptr;
  static constexpr float LOADING_DELAY = 0.1f;
  static constexpr float SHOW_DELAY = 0.1f;
  static constexpr const char* TRANSIT_TEMPLATE = "Templates/TransitScreen";
  // The transit screen draws over everything, the debug tools excepted.
  static constexpr int TRANSIT_SORTING_ORDER = 1000;

  // The active scene's name.
  static std::string CurrentSceneName();

  const std::string& PreviousSceneName() const override { return _previousSceneName; }
  bool LoadScene(const std::string& name) override;
  void PrepareTransit(std::function<void()> onComplete) override;
  // Raises OnSceneBeforeAnimation and takes the last step of the transit.
  void EndLoading();

  // The live transit screen; null between transits.
  SceneLoaderObject* TransitScreen() const { return _transit.Get(); }
  // Steps taken in the current transit (0 to 4).
  int CurrentStage() const { return _currentStage; }
  // From the start of a full change until its transit has ended. A quick change has no
  // opening animation to wait for: whoever holds back until OnSceneAnimationFinished reads
  // this to know that none will come.
  bool IsFullChangeRunning() const { return _fullChangeRunning; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool IsQuick(const std::string& name) const;
  void OnEngineSceneLoaded(const std::string& name);
  bool CreateTransitScreen();
  void ProgressStep(bool isEnd);
  void FinishTransit();

  std::string _previousSceneName;
  std::string _loadingSceneName;
  int _currentStage = 0;
  int _endStage = 4;
  engine::Ref<SceneLoaderObject> _transit;
  engine::Ref<engine::Node> _transitNode;  // the template's top node
  bool _subscribed = false;
  bool _fullChangePending = false;
  bool _fullChangeRunning = false;
};

}  // namespace VARN
