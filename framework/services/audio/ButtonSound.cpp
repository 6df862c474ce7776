/*
 * Plays one of two sounds on a click, chosen by whether the button is interactable; an empty key
 * plays nothing.
 */
#include "framework/services/audio/ButtonSound.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace VARN {

void ButtonSound::OnPointerClick(engine::PointerEventData&) {
  auto* button = GetNode()->GetComponent<engine::Button>();
  if (button == nullptr || !button->IsActiveAndEnabled()) return;
  const std::string& key = button->IsInteractable() ? soundKey : refusedKey;
  if (!key.empty()) Sounds::Play(key);
}

}  // namespace VARN
