#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/routines/Routines.h"
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

class VarnCore;
class VarnService;

// The framework root: one component for the whole process. It builds the core and the
// services once, turns frames, two periodic loops and focus changes into framework events,
// and owns the save trigger through the core.
class Varn : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "Varn"; }

  static inline engine::Node* _varn = nullptr;
  static inline Varn* Instance = nullptr;
  static inline engine::Event<> OnInitialized;
  static inline engine::Event<> OnUpdate;
  static inline engine::Event<> OnFocusLost;
  static inline engine::Event<> OnFocusRecieve;
  static inline engine::Event<float> OnUpdateCustomTime;
  static inline engine::Event<> OnUpdateOneMinute;

  static bool IsInitialized() { return _isInitialized; }
  static VarnCore* Core() { return _core.get(); }
  static VarnService* Service() { return _service.get(); }

  // Instantiates the root from the resource "VARN" unless the framework is initialised.
  static void BuildUp();
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static bool OpenURL(const std::string& url);
  // Saves (through a focus-lost event and an automatic save) and quits.
  static void ExitGame();

  void RestartGame(bool resetSave);
  void OnInitializeVarn(const std::string& sceneName);

  // Tears the process-wide framework down (tests, and the end of the process).
  static void Shutdown();

 protected:
  void Awake() override;
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void OnApplicationFocus(bool focused);

  static inline bool _isInitialized = false;
  static std::unique_ptr<VarnCore> _core;
  static std::unique_ptr<VarnService> _service;
  engine::RoutineHandle _customTimeLoop;
  engine::RoutineHandle _oneMinuteLoop;
};

}  // namespace VARN
