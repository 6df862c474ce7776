#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit::Test {

// A refill station's tank: every barrel delivered to its storage becomes one charge (up to the
// tank's capacity; a barrel delivered to a full tank is used up all the same), and the station
// spends one charge per cycle. The charge is saved under `saveId`.
class TestGasTank : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TestGasTank"; }
  engine::Ref<Storage> ownStorage;
  std::string saveId;

  template <class V>
  void Fields(V& v) {
    v("ownStorage", ownStorage);
    v("saveId", saveId);
  }

  int ChargeCurrent() const { return _chargeCurrent; }
  int ChargeMax() const { return _chargeMax; }
  // Takes one charge for a cycle; false when the tank is empty.
  bool SpendCharge();
  // Raised when the charge changes.
  engine::Event<> OnChargeChanged;

 protected:
  void Awake() override;
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void OnStorageChanged();
  void Save();

  int _chargeCurrent = 0;
  int _chargeMax = 0;
  bool _skipped = false;
  engine::Ref<Storage> _subscribed;
  // Delivered barrels already counted: they count when handed over and vanish once landed.
  std::vector<engine::Ref<CargoUnit>> _consumed;
};

}  // namespace FENK::Hub::Transit::Test
