#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that runs its click listeners when clicked (pressed and released over it without
// a drag) while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("onClick", onClick);
  }
  std::string TypeName() const override { return "Button"; }

  // What a click does; ignored while inactive or not interactable.
  void Press();
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
