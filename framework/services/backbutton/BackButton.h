#pragma once
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace VARN {

// The back key (escape on a desktop, the back button on Android) runs the top entry of a
// stack of escape actions: an open window's close, at the bottom the game's exit. Reached as
// Varn::Service()->BackButtonService.
class BackButton {
 public:
  using Action = engine::Delegate<>;

  // Subscribes to the frame and to the scene loader's events.
  BackButton();
  ~BackButton();

  // The last entry is the top. Owners add their action and remove it again themselves.
  std::vector<Action> EscapeActions;
  void AddEscapeAction(Action action) { EscapeActions.push_back(std::move(action)); }
  // Removes the last entry equal to `action` (same owner and operation).
  void RemoveEscapeAction(const Action& action);

  // True from the start of a scene load until its opening animation has finished (for a quick
  // change, which has none, until the scene has loaded); the back key does nothing meanwhile.
  bool IsTransition = false;

  // Runs the top action (it stays on the stack); nothing during a transition or when empty.
  void Escape();

 private:
  void OnUpdate();
  void OnSceneLoadStarted(const std::string&) { IsTransition = true; }
  void OnSceneLoaded(const std::string&);
  void OnSceneAnimationFinished(const std::string&) { IsTransition = false; }
  bool _sceneEvents = false;
};

}  // namespace VARN
