#pragma once
#include <string>

#include "engine/core/Component.h"

namespace FENK {

// The cheat panel's store row: what the desktop's sandbox store answers to the next purchases
// (success, failure or cancel), so each outcome can be tried from the shop window.
class StoreCheats : public engine::Component {
 public:
  // Also when the engine goes without calling OnDisable (a torn-down test world).
  ~StoreCheats() override { OnDisable(); }
  std::string TypeName() const override { return "StoreCheats"; }

  // Sets the sandbox store's outcome by name ("success", "fail", "cancel"); false when the
  // name is unknown or the process's store is not the sandbox.
  static bool SetOutcome(const std::string& outcome);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();
  int _section = -1;
};

}  // namespace FENK
