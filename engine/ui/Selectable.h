#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiFields.h"

namespace engine {

class Graphic;

// Base of the controls (buttons, sliders): whether it can be used, and how it shows its
// state (normal, pressed, disabled): by tinting its target graphic, or by setting the
// trigger of that state on the node's Animator.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint, Animation };
  enum class State { Normal, Pressed, Disabled };

  struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color::Hex(0xC8C8C8);
    Color disabledColor = Color::Hex(0xC8C8C8, 0.5f);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // unscaled seconds
    template <class V>
    void Fields(V& v) {
      v("normalColor", normalColor);
      v("pressedColor", pressedColor);
      v("disabledColor", disabledColor);
      v("colorMultiplier", colorMultiplier);
      v("fadeDuration", fadeDuration);
    }
  };
  struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string pressedTrigger = "Pressed";
    std::string disabledTrigger = "Disabled";
    template <class V>
    void Fields(V& v) {
      v("normalTrigger", normalTrigger);
      v("pressedTrigger", pressedTrigger);
      v("disabledTrigger", disabledTrigger);
    }
  };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // the node's own graphic when empty
  ColorBlock colors;
  AnimationTriggers animationTriggers;

  template <class V>
  void Fields(V& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("targetGraphic", targetGraphic);
    v("colors", colors);
    v("animationTriggers", animationTriggers);
  }
  std::string TypeName() const override { return "Selectable"; }

  // Its own switch, and no UI group above it says otherwise.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  State CurrentState() const;
  bool IsPressed() const { return _pressed; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(const FrameTime& time) override;
  Graphic* Target() const;
  // Shows `state`: at once, or fading over the colour block's duration.
  void ApplyState(State state, bool instant);

 private:
  bool _pressed = false;
  bool _applied = false;
  State _shown = State::Normal;
  Color _tintFrom = Color::White();
  Color _tintTo = Color::White();
  float _fade = 0;      // seconds into the current fade
  float _fadeTime = 0;  // length of the current fade
};

}  // namespace engine
