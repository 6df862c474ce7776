#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace VARN {

class GlobalSettings;
class Config;
class IDependentComponent;
class ITimeManager;
class TimeManager;
class NetworkManager;
class IPurchaseManager;
class IAdvertise;
class SceneLoaderManager;

// The core: settings, network state, scene loading, purchases, the timer service, the list of
// components a restart reaches, and the save event. Created once per process.
class VarnCore {
 public:
  explicit VarnCore(engine::Node* root);
  ~VarnCore();

  // Creates the timer service, then fetches the server data (blocking, bounded).
  void Start();

  // The same component may be added twice.
  void Register(IDependentComponent* component);
  const std::vector<IDependentComponent*>& DependComponents() const { return _dependComponents; }

  // Raised by Save: every persistent component puts its record into the store.
  engine::Event<> OnSave;
  // Automatic saves do nothing while the configuration disables them.
  void Save(bool writeToDB, bool isAutoSave);
  void EnablePreservation();
  void DisablePreservation();
  bool IsEnablePreservation() const;
  void RestartGame(bool resetSave);
  // Migrations, then the advertising start-up; once per process (later calls do nothing). The
  // start-up sequence runs it before the game scene loads and reads the game's records; the
  // framework's own records (time, settings, strings, consent) were read before it.
  void LoadComponents();
  bool AreComponentsLoaded() const { return _componentsLoaded; }

  bool IsResetSavePerformed = false;
  GlobalSettings* Settings() const { return _settings; }
  const VARN::Config& Config() const;
  NetworkManager* Net = nullptr;
  IPurchaseManager* Purchase = nullptr;
  ITimeManager* Time() const;
  IAdvertise* ADS() const;

 private:
  void OnLoaderSceneLoaded(const std::string& sceneName);

  engine::Node* _root;
  GlobalSettings* _settings = nullptr;
  std::vector<IDependentComponent*> _dependComponents;
  std::unique_ptr<TimeManager> _time;
  std::unique_ptr<NetworkManager> _net;
  engine::Ref<SceneLoaderManager> _sceneLoader;
  bool _resetPending = false;
  bool _componentsLoaded = false;
};

}  // namespace VARN
