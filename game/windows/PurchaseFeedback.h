#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace FENK {
class CurrencyButtonSwitcher;

// What a price button does once its purchase has been asked for: a bought level pops the
// button and plays the purchase sound; a refused one (the balance fell since the button was
// last drawn) plays the error sound, gives the button a short shake and redraws it from the
// balance now, so it shows why nothing happened.
class PurchaseFeedback {
 public:
  static constexpr float POP_SCALE = 1.12f;
  static constexpr float POP_SECONDS = 0.22f;

  static void Play(bool bought, engine::Node* button, CurrencyButtonSwitcher* switcher,
                   const char* sound = "upgrade");
};

}  // namespace FENK
