#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "engine/math/BigInteger.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"
#include "game/economy/income/ObjectState.h"
#include "game/hub/stations/IncomeObjectVisuals.h"

namespace FENK::Hub {

class IPurchaseNodeButton;

// A building on the map standing for one income object: unbuilt (its lot shown, the build
// button offered while the object is unlocked) until the model reports it built, then built for
// the rest of the scene's life with its visual stage, focus area and, for producing kinds, its
// production cycle.
class IncomeObjectNode : public VARN::VARNBehaviour {
 public:
  engine::Ref<IncomeObjectVisuals> visuals;
  std::string incomeObjectId;
  // Node carrying the building's camera focus area (an ICameraFocusArea).
  engine::Ref<engine::Node> focusArea;
  // Template of the floating income notification (an IIncomeNotification); empty: none shown.
  std::string incomeNotification;
  // Node carrying the build button (an IPurchaseNodeButton).
  engine::Ref<engine::Node> purchaseButton;
  // Shown while the building is not built: the empty lot.
  engine::Ref<engine::Node> unbuiltVisual;

  ~IncomeObjectNode() override;

  bool IsBuilt() const { return _initialized; }
  void UpgradeVisuals();
  // Skipped: the scene check refused it (an id the database does not know).
  bool IsSkipped() const { return _skipped; }

 protected:
  template <class V>
  void NodeFields(V& v) {
    v("visuals", visuals);
    v("incomeObjectId", incomeObjectId);
    v("focusArea", focusArea);
    v("incomeNotification", incomeNotification);
    v("purchaseButton", purchaseButton);
    v("unbuiltVisual", unbuiltVisual);
  }

  // Runs once when the node becomes built.
  virtual void InitializeNodeSubclass() = 0;
  // The object's cycle length in seconds.
  virtual void ReceiveNewSpeed(float newSpeed) = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Credits one cycle's income and shows it floating over the building; returns it.
  engine::BigInteger ApplyIncome();

 private:
  void CheckObjectBuilt();
  void CheckPurchaseButton(const ObjectState* freshState = nullptr);
  void EnableVisuals();
  void OnPurchase();
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  IPurchaseNodeButton* Button() const;
  void ShowUnbuilt(bool show);

  bool _initialized = false;
  bool _skipped = false;
  bool _registered = false;
  bool _buttonSubscribed = false;
};

}  // namespace FENK::Hub
