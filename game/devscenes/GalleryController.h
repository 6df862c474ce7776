#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace FENK {

// The gallery's behaviour: the upgrade button raises the level and replays the pop-in, the
// slider's value shows in its label, and the pop-in's end event is counted.
class GalleryController : public engine::Component {
 public:
  engine::Ref<engine::Text> levelLabel;
  engine::Ref<engine::Text> sliderLabel;
  engine::Ref<engine::Animator> popIn;
  engine::Ref<engine::Text> popInLabel;
  int level = 1;
  int popInsShown = 0;

  std::string TypeName() const override { return "GalleryController"; }

  void Upgrade();
  void SliderChanged(float value);
  // The pop-in clip's end event.
  void PopInShown();

 protected:
  void Start() override;
};

}  // namespace FENK
