#pragma once
#include <cstdint>

#include "engine/math/BigInteger.h"
#include "engine/ui/Text.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/windows/BaseWindow.h"

namespace FENK {

// Greets a returning player with what the hub earned while they were away: how long they were
// gone, the amount, and, when the time away ran past the offline cap, the cap.
class WelcomeBackWindow : public VARN::BaseWindow {
 public:
  std::string TypeName() const override { return "WelcomeBackWindow"; }
  static constexpr const char* NAME = "WelcomeBackWindow";

  struct Data {
    int64_t AwaySeconds = 0;
    engine::BigInteger Amount;
    int32_t CapMinutes = 0;
    bool CapReached = false;
  };

  engine::Ref<VARN::LocaleLoader> away;
  engine::Ref<engine::Text> amount;
  engine::Ref<VARN::LocaleLoader> cap;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("away", away);
    v("amount", amount);
    v("cap", cap);
  }

  void Initialize(const std::any& data) override;
};

}  // namespace FENK
