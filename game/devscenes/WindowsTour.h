#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/routines/Routines.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"

namespace FENK {

// Drives the "Windows" development scene: its buttons, the timed tour and the exit from the
// bottom of the escape stack. Every window event is written to the log ("windows: ..."), so a
// script run can be checked from its output.
class WindowsTour : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "WindowsTour"; }
  // Seconds between two steps of the tour; a pop takes 0.4 s.
  static constexpr double STEP = 1.5;

  void ShowMessage();
  void StartTour();
  // The tour's steps in order, by what they do (for tests and the log).
  static const std::vector<std::string>& StepNames();
  int StepsDone() const { return _step; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RunStep();
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void LeaveGame();
  void CloseTop();
  static void ShowSystem(const std::string& type, bool deferred = false);

  engine::RoutineHandle _tour;
  int _step = 0;
  bool _subscribed = false;
};

}  // namespace FENK
