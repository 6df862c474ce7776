#pragma once
#include <string>

#include "engine/ui/PointerEvents.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/services/audio/Sounds.h"

namespace VARN {

// The click of the button on its node: `soundKey` when the button takes the tap, `refusedKey`
// when it is shown but cannot be used (a price the player cannot pay yet), so a tap is never
// silent. It listens beside the button, not among its click listeners, which their owners
// replace. In a template:
//   {"type": "ButtonSound"}  or  {"type": "ButtonSound", "fields": {"soundKey": ""}}
class ButtonSound : public VARNBehaviour, public engine::IPointerClickHandler {
 public:
  std::string TypeName() const override { return "ButtonSound"; }

  std::string soundKey = Sounds::TAP;
  std::string refusedKey = Sounds::ERROR;

  template <class V>
  void Fields(V& v) {
    v("soundKey", soundKey);
    v("refusedKey", refusedKey);
  }

  void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace VARN
