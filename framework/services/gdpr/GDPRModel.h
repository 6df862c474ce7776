#pragma once
#include <string>

#include "framework/core/save/SaveComponent.h"
#include "framework/services/gdpr/GDPRState.h"
#include "framework/services/gdpr/IGDPR.h"

namespace VARN {

// The consent record. Each change is written and committed at once: consent must not depend
// on the game reaching its next save.
class GDPRModel : public SaveComponent<GDPRState>, public IGDPR {
 public:
  std::string ComponentName() const override { return "gdpr"; }
  GDPRState CreateDefaultState() override { return GDPRState{}; }
  // Loads "gdpr", then joins the core's dependent components.
  void Initialize() override;

  bool IsFirstLauched() const override { return State.FirstLaunched; }
  bool IsApply() const override { return State.Applied; }
  void SetStateWasFirstLauched();
  void SetStateApplied();
};

}  // namespace VARN
