/*
 * Keeps the saved rating flag: loading joins the core's components, and agreeing saves first and
 * then requests the review.
 */
#include "framework/services/rateus/RateUsModel.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace VARN {

void RateUsModel::Initialize() {
  SaveComponent<RateUsState>::Initialize();
  if (VarnCore* core = Varn::Core()) core->Register(this);
}

void RateUsModel::TryRate() {
  State.Rated = true;
  Save(true);
  _review.RequestReview(nullptr);
}

}  // namespace VARN
