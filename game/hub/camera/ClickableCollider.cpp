/*
 * Gates taps on the shared flag; a refused tap is dropped, not queued.
 */
#include "game/hub/camera/ClickableCollider.h"

namespace MyGame::Hub {

void ClickableCollider::OnPointerClick() {
  if (ControlsAllowed) OnClick.Invoke();
}

}  // namespace MyGame::Hub
