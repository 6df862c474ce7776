#pragma once
#include <cstdint>
#include <string>

#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"

namespace FENK {

// Offers the rating prompt once the player has shown they like the game: five buildings built
// and more than twenty minutes played in all. At most once per run of the program, never while
// another window is up, and never again once the player agreed to rate.
class RateUsOffer : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "RateUsOffer"; }
  // A scene torn down with its engine destroys components without OnDestroy; the trigger bus
  // and the root's events outlive it.
  ~RateUsOffer() override { Unsubscribe(); }
  static constexpr int BUILDINGS = 5;
  static constexpr int64_t PLAYED_SECONDS = 20 * 60;

  // True once this run of the program has offered the prompt.
  static bool OfferedThisRun() { return _offered; }
  // A new run of the program (tests).
  static void ResetRun() { _offered = false; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void OnTick(float period);
  void TryOffer();
  static int BuiltCount();
  static int64_t PlayedSeconds();

  static inline bool _offered = false;
  bool _subscribed = false;
};

}  // namespace FENK
