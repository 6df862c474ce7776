#include "game/windows/PurchaseFeedback.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/audio/AudioManager.h"
#include "game/hub/hud/CurrencyButtonSwitcher.h"

namespace FENK {

void PurchaseFeedback::Play(bool bought, engine::Node* button, CurrencyButtonSwitcher* switcher,
                            const char* sound) {
  if (auto* service = VARN::Varn::Service())
    if (service->Audio != nullptr) service->Audio->PlaySound(bought ? sound : "error");
  if (switcher != nullptr) switcher->UpdateView();
  if (button == nullptr || engine::AnimationSystem::Current() == nullptr) return;
  // A tap while the last pop still runs starts from the resting size, so pops never stack up.
  if (bought) {
    engine::Tweens::Kill(button);
    button->localScale = glm::vec3(1.0f);
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(button, glm::vec3(POP_SCALE, POP_SCALE, 1), POP_SECONDS / 2)
                    .SetEase(engine::Ease::OutQuad))
        .Append(engine::Tweens::Scale(button, glm::vec3(1.0f), POP_SECONDS / 2)
                    .SetEase(engine::Ease::OutBack))
        .SetTarget(button);
  } else {
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // The layout owns the node's position; the shake moves the anchored position and ends
    // where it began. A shake asked during a shake starts from the resting place.
    engine::Tweens::Kill(rect, true);
    const glm::vec2 home = rect->anchoredPosition;
    auto sequence = engine::Tweens::Sequence();
    for (float dx : {18.0f, -14.0f, 9.0f, -4.0f, 0.0f})
      sequence.Append(engine::UiTweens::AnchoredPosition(rect, home + glm::vec2(dx, 0), 0.04f));
    sequence.SetTarget(rect);
  }
}

}  // namespace FENK
