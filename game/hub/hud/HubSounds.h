#pragma once
#include <cstdint>
#include <string>

#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"

namespace FENK::Hub {

// What the hub sounds like when the player's money does something: a building bought, a level
// or a truck line bought, a manager levelled, coins or gems received. It hears the models'
// triggers, so a purchase sounds the same from the map, a window or a tutorial. Income from
// barrels stays silent: it comes every few seconds and the counter already shows it.
class HubSounds : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "HubSounds"; }
  // Deleted with its engine it gets no destroy callback; the trigger bus outlives both.
  ~HubSounds() override { OnDestroy(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnModel(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void OnResources(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  bool _registered = false;
  int32_t _coins = 0;
  int32_t _gems = 0;
};

}  // namespace FENK::Hub
