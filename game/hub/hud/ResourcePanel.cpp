#include "game/hub/hud/ResourcePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace FENK::Player::UI {
namespace {
constexpr float PULSE_DURATION = 0.28f;
constexpr float PULSE_SCALE = 0.18f;
// Interpolation steps of a count: fine enough that every frame of a count shows a new text.
constexpr int COUNT_STEPS = 4096;
}  // namespace

ResourcePanel::~ResourcePanel() { Unregister(); }

void ResourcePanel::OnDestroy() { Unregister(); }

void ResourcePanel::Unregister() {
  if (!_registered) return;
  _registered = false;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Resources, this, &ResourcePanel::OnTrigger);
}

void ResourcePanel::StartStep() {
  if (!_registered) {
    VARN::Triggers::Register(VARN::TriggerGroup::Resources, this, &ResourcePanel::OnTrigger);
    _registered = true;
  }
  _counting = false;
  Show(Amount());
  _triggerResourceType = CounterTrigger();
}

void ResourcePanel::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs&) {
  if (trigger == _triggerResourceType && trigger != VARN::Trigger::Empty) UpdateView();
}

void ResourcePanel::UpdateView() {
  engine::BigInteger target = Amount();
  if (target <= _shown) {
    // Spending shows at once: the player must never see money that is already gone.
    _counting = false;
    Show(target);
    return;
  }
  _from = _shown;
  _to = std::move(target);
  _elapsed = 0;
  _counting = countDuration > 0;
  _pulse = 0;
  if (!_counting) Show(_to);
}

void ResourcePanel::Show(const engine::BigInteger& amount) {
  _shown = amount;
  if (auto* label = _count.Get()) {
    std::string text = Format(amount);
    if (label->text != text) label->text = std::move(text);
  }
}

void ResourcePanel::Update(const engine::FrameTime& time) {
  if (_counting) {
    _elapsed += time.deltaTime;
    float t = std::clamp(_elapsed / countDuration, 0.0f, 1.0f);
    if (t >= 1) {
      _counting = false;
      Show(_to);
    } else {
      // Eases out: the digits race first and settle on the amount.
      float eased = 1 - (1 - t) * (1 - t);
      engine::BigInteger step = (_to - _from) * static_cast<int>(eased * COUNT_STEPS);
      Show(_from + step / COUNT_STEPS);
    }
  }
  if (_pulse >= 0) {
    _pulse += time.deltaTime;
    float p = std::min(_pulse / PULSE_DURATION, 1.0f);
    if (engine::Node* icon = _icon.Get())
      icon->localScale = glm::vec3(1 + PULSE_SCALE * std::sin(3.14159265f * p));
    if (p >= 1) _pulse = -1;
  }
}

}  // namespace FENK::Player::UI
