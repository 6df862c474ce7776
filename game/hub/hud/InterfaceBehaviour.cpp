/*
 * Fits the top and bottom panels to the screen's shape once at start, and passes blocking and
 * unblocking on to both.
 */
#include "game/hub/hud/InterfaceBehaviour.h"

#include "engine/core/Node.h"
#include "framework/core/helpers/VARNUtilities.h"

namespace FENK::Hub {

void InterfaceBehaviour::Start() {
  glm::vec2 screen = VARN::VARNUtilities::GetGameSize();
  // Guards the division below against a zero width.
  if (screen.x <= 0 || screen.y <= 0) return;
  float r = screen.y / screen.x;
  constexpr float TALL = 16.0f / 9.0f;
  if (TALL - r <= 0) return;
  // A 1200 by 1600 screen gives 1.333 / 1.778 = 0.75; a sizeDelta.x of 900 becomes 1200, which the
  // 0.75 scale shows as 900 again.
  float ratio = r / TALL;
  for (engine::RectTransform* panel : {_topPanel.Get(), _bottomPanel.Get()}) {
    if (panel == nullptr) continue;
    panel->GetNode()->localScale *= ratio;
    panel->sizeDelta.x /= ratio;
  }
  if (auto* top = _topPanelBehaviour.Get()) top->TryAdaptation(ratio);
}

void InterfaceBehaviour::Block() {
  if (auto* top = _topPanelBehaviour.Get()) top->Block();
  if (auto* bottom = _bottomPanelBehaviour.Get()) bottom->Block();
}

void InterfaceBehaviour::Unblock() {
  if (auto* top = _topPanelBehaviour.Get()) top->Unblock();
  if (auto* bottom = _bottomPanelBehaviour.Get()) bottom->Unblock();
}

}  // namespace FENK::Hub
