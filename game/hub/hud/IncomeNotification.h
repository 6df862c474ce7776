#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/Text.h"
#include "framework/core/helpers/AnimStopAction.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/stations/IIncomeNotification.h"

namespace FENK::Hub::UI {

// The "+" label that rises over a building for each barrel it pays for, and removes itself
// when its animation ends.
class IncomeNotification : public VARN::VARNBehaviour, public IIncomeNotification {
 public:
  std::string TypeName() const override { return "IncomeNotification"; }

  engine::Ref<engine::Animator> ownAnim;
  engine::Ref<engine::Text> textIncomeBonus;
  engine::Ref<VARN::AnimStopAction> ownAnimEvents;
  float notificationHeight = 1.5f;  // ground units above the building's position
  // Removed after this many seconds even if its animation never reports its end (a missing
  // clip must not leave labels piling up over the map).
  float maxLifetime = 4;

  template <class V>
  void Fields(V& v) {
    v("ownAnim", ownAnim);
    v("textIncomeBonus", textIncomeBonus);
    v("ownAnimEvents", ownAnimEvents);
    v("notificationHeight", notificationHeight);
    v("maxLifetime", maxLifetime);
  }

  // `incomeAmount` is the amount's text in the compact notation.
  void Initialize(const std::string& incomeAmount) override;

 protected:
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void Finish();
  float _age = 0;
  bool _subscribed = false;
};

}  // namespace FENK::Hub::UI
