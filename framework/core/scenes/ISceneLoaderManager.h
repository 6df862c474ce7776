#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace VARN {

// Callback type of the scene events: the scene's name.
using OnLoadSceneDelegate = engine::Event<const std::string&>;

class ISceneLoaderManager {
 public:
  virtual ~ISceneLoaderManager() = default;

  // A change begins (windows close, the back key blocks).
  OnLoadSceneDelegate OnSceneLoadStarted;
  // The new scene has loaded and woken.
  OnLoadSceneDelegate OnSceneLoaded;
  // The transit screen has gone after a full change; carries the new scene's name.
  OnLoadSceneDelegate OnSceneAnimationFinished;
  // Just before the transit screen starts its last step.
  OnLoadSceneDelegate OnSceneBeforeAnimation;

  virtual const std::string& PreviousSceneName() const = 0;
  // False (logged) when the engine refused the load (a load running, no such scene).
  virtual bool LoadScene(const std::string& name) = 0;
  // Brings the transit screen up; `onComplete` runs once it covers the screen.
  virtual void PrepareTransit(std::function<void()> onComplete) = 0;
};

}  // namespace VARN
