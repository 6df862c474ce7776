#pragma once
#include <string>

#include "engine/core/Component.h"

namespace VARN {

// The frame rate, measured over each second of real time, in red at the top of the screen.
class FPSCounter : public engine::Component {
 public:
  // Also when the engine goes without calling OnDisable (a torn-down test world).
  ~FPSCounter() override { OnDisable(); }
  std::string TypeName() const override { return "FPSCounter"; }
  bool fpsCounterEnabled = true;
  float FpsValue() const { return fpsValue; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(const engine::FrameTime& time) override;

 private:
  int framesCounter = 0;
  double startTime = -1;
  float fpsValue = 0;
  int _drawer = -1;
};

}  // namespace VARN
