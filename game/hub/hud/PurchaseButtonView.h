#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub {
class PurchaseAnchor;
}  // namespace FENK::Hub

namespace FENK::Hub::UI {

class PurchaseNodeButton;

// Shows a building's build button on the map: it sits beside the building's PurchaseAnchor,
// puts the button template under it, shows the button with the anchor's price while the
// anchor offers the purchase, and presses the anchor when the player taps the button.
class PurchaseButtonView : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "PurchaseButtonView"; }
  ~PurchaseButtonView() override;

  std::string buttonTemplate = "Templates/Hub/PurchaseButton";

  template <class V>
  void Fields(V& v) {
    v("buttonTemplate", buttonTemplate);
  }

  PurchaseNodeButton* Button() const { return _button.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void OnButtonPressed();
  void Unsubscribe();

  engine::Ref<PurchaseAnchor> _anchor;
  engine::Ref<PurchaseNodeButton> _button;
  bool _subscribed = false;
};

}  // namespace FENK::Hub::UI
