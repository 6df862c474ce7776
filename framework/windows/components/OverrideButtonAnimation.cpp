/*
 * Sets up the button on this node once, in Awake: sound and animator are added where missing, then
 * the transition is switched to Animation with the controller named in the settings. The additions
 * come before the transition check, so a button that already animates gets them too and only its
 * controller is left alone.
 */
#include "framework/windows/components/OverrideButtonAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/audio/ButtonSound.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/WindowsSettings.h"

namespace VARN {

void OverrideButtonAnimation::Awake() {
  if (disabledComponent) return;
  auto* button = GetNode()->GetComponent<engine::Button>();
  if (button == nullptr) return;
  // The project's buttons sound as they press; one that brings its own sound keeps it.
  if (GetNode()->GetComponent<ButtonSound>() == nullptr) GetNode()->AddComponent<ButtonSound>();
  auto* animator = GetNode()->GetComponent<engine::Animator>();
  if (animator == nullptr) {
    animator = GetNode()->AddComponent<engine::Animator>();
    // Buttons answer at once, whatever pace the game runs at.
    animator->updateMode = engine::TimeMode::Unscaled;
  }
  if (button->transition == engine::Selectable::Transition::Animation) return;
  // The windows service's settings come first; the resource is loaded only when the service is
  // absent or has none to give.
  const WindowsSettings* settings = nullptr;
  if (VarnService* service = Varn::Service(); service != nullptr && service->Windows != nullptr)
    settings = service->Windows->Settings();
  if (settings == nullptr)
    settings = engine::Resources::Load<WindowsSettings>(WindowsSettings::RESOURCE_PATH);
  button->transition = engine::Selectable::Transition::Animation;
  if (settings != nullptr && !settings->buttonAnimator.empty())
    animator->SetController(settings->buttonAnimator);
  button->interactable = true;
}

}  // namespace VARN
