/*
 * Raises an income label above its starting position and destroys its node when the animation
 * reports its end or the age limit passes, whichever comes first.
 */
#include "game/hub/hud/IncomeNotification.h"

#include "engine/core/Node.h"

namespace FENK::Hub::UI {

void IncomeNotification::Start() {
  if (auto* events = ownAnimEvents.Get()) {
    events->OnComplete.Add(this, &IncomeNotification::Finish);
    _subscribed = true;
  }
}

void IncomeNotification::OnDestroy() {
  if (_subscribed)
    if (auto* events = ownAnimEvents.Get())
      events->OnComplete.Remove(this, &IncomeNotification::Finish);
}

void IncomeNotification::Initialize(const std::string& incomeAmount) {
  engine::Node* node = GetNode();
  node->SetWorldPosition(node->WorldPosition() + glm::vec3(0, notificationHeight, 0));
  if (auto* label = textIncomeBonus.Get()) label->text = "+" + incomeAmount;
}

void IncomeNotification::Update(const engine::FrameTime& time) {
  _age += time.deltaTime;
  // A maxLifetime of zero or less turns the age limit off.
  if (maxLifetime > 0 && _age >= maxLifetime) Finish();
}

void IncomeNotification::Finish() {
  // Both the animation event and the age limit lead here, so a node already destroyed is skipped.
  if (!GetNode()->IsDestroyed()) Destroy(GetNode());
}

}  // namespace FENK::Hub::UI
