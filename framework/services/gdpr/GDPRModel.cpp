/*
 * Changes one flag of the consent state at a time and saves straight after, and registers with the
 * core only if one exists.
 */
#include "framework/services/gdpr/GDPRModel.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace VARN {

void GDPRModel::Initialize() {
  SaveComponent<GDPRState>::Initialize();
  if (VarnCore* core = Varn::Core()) core->Register(this);
}

void GDPRModel::SetStateWasFirstLauched() {
  State.FirstLaunched = false;
  Save(true);
}

void GDPRModel::SetStateApplied() {
  State.Applied = true;
  Save(true);
}

}  // namespace VARN
