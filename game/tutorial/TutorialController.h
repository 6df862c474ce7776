#pragma once
#include <memory>
#include <string>

#include "framework/core/root/VARNBehaviour.h"

namespace FENK {

class TutorialModel;

// The hub's owner of the tutorials: creates the model, enters it as Game::Tutorial when it
// awakes, and ends the hub's opening. The opening is over once the map has been on screen
// for `openingDelay` seconds with no transit screen and no window over it (a welcome-back
// window goes first); then the view event queue may run and the tutorials hear that the
// hub is open.
class TutorialController : public VARN::VARNBehaviour {
 public:
  TutorialController();
  ~TutorialController() override;
  std::string TypeName() const override { return "TutorialController"; }

  float openingDelay = 1.0f;

  template <class V>
  void Fields(V& v) {
    v("openingDelay", openingDelay);
  }

  TutorialModel& Model() { return *_model; }
  bool IsOpeningOver() const { return _opened; }

 protected:
  void Awake() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void EndOpening();
  std::unique_ptr<TutorialModel> _model;
  double _startedAt = -1;
  bool _opened = false;
};

}  // namespace FENK
