#pragma once
#include <string>

#include "framework/core/save/SaveComponent.h"
#include "framework/services/rateus/IRateUs.h"
#include "framework/services/rateus/InAppReview.h"
#include "framework/services/rateus/RateUsState.h"

namespace VARN {

// The rating record, written and committed the moment the player agrees.
class RateUsModel : public SaveComponent<RateUsState>, public IRateUs {
 public:
  std::string ComponentName() const override { return "rateus"; }
  RateUsState CreateDefaultState() override { return RateUsState{}; }
  // Loads "rateus", then joins the core's dependent components.
  void Initialize() override;

  bool IsRate() const override { return State.Rated; }
  // Marks the player as having rated before anything can fail, then asks for the review.
  void TryRate();

 private:
  InAppReview _review;
};

}  // namespace VARN
