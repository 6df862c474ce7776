/*
 * Text labels and the pop-in animation follow the gallery's level and slider; a reference that is
 * not set is skipped. A slider value of 0.426 shows as 43%, rounded rather than cut.
 */
#include "game/devscenes/GalleryController.h"

#include <cmath>

namespace FENK {
using namespace engine;

void GalleryController::Start() {
  if (Animator* a = popIn.Get()) a->Play("Show");
}

void GalleryController::Upgrade() {
  ++level;
  if (Text* t = levelLabel.Get()) t->text = "Level " + std::to_string(level);
  if (Text* t = popInLabel.Get()) t->text = "Level " + std::to_string(level) + "!";
  if (Animator* a = popIn.Get()) a->Play("Show");
}

void GalleryController::SliderChanged(float value) {
  if (Text* t = sliderLabel.Get())
    t->text = "Volume " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

void GalleryController::PopInShown() { ++popInsShown; }

}  // namespace FENK
