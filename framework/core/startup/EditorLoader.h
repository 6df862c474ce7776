#pragma once
#include <string>

#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Starts a scene directly for development (`--scene NAME`): builds the framework, brings old
// saves up to date as the loader would, puts the game's exit at the bottom of the back key's
// stack and loads the target scene at once, without consent, logo or transit, so that scripted
// runs of a scene start at a known moment.
class EditorLoader : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "EditorLoader"; }
  static inline std::string TargetScene;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnInitialized();
  bool _waiting = false;
};

}  // namespace VARN
