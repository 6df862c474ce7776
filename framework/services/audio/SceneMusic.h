#pragma once
#include <string>

#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// The track a scene plays: when the scene starts, the audio service cross-fades to it (the
// same track already playing goes on undisturbed). In a scene file:
//   {"type": "SceneMusic", "fields": {"musicKey": "hub"}}
class SceneMusic : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "SceneMusic"; }

  std::string musicKey;
  bool looped = true;

  template <class V>
  void Fields(V& v) {
    v("musicKey", musicKey);
    v("looped", looped);
  }

 protected:
  void Start() override;
};

}  // namespace VARN
