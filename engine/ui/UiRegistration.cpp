/*
 * Ties string names to UI code through three registries: component types, animated properties and
 * operations. Everything happens in one function that runs its body once per process, guarded by a
 * static flag. Component entries pair a name with a type, while property entries pair a name with
 * a value count and a setter that looks up its target component on the node at each call.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationRegistration.h"
#include "engine/anim/Operations.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call made during registration returns at once instead
  // of registering twice.
  done = true;
  RegisterAnimationComponents();

  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<RawImage>("RawImage");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Shadow>("Shadow");
  ComponentRegistry::Register<Outline>("Outline");
  ComponentRegistry::Register<Mask>("Mask");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");

  using Value = AnimationBindings::Value;
  // The leading number is how many floats the setter reads from v, so keep the two in step. A node
  // without a CanvasGroup is left unchanged.
  AnimationBindings::Register("alpha", {1, [](Node& n, const Value& v) {
                                          if (auto* g = n.GetComponent<CanvasGroup>())
                                            g->alpha = v[0];
                                        }});
  AnimationBindings::Register("color", {4, [](Node& n, const Value& v) {
                                          // All four channels are replaced, so v[3] overwrites the
                                          // graphic's own alpha; the group's alpha is a separate
                                          // value.
                                          if (auto* g = n.GetComponent<Graphic>())
                                            g->color = {v[0], v[1], v[2], v[3]};
                                        }});
  // A UI element's position is its anchored position: the layout rewrites the node's own.
  AnimationBindings::Register("position", {3, [](Node& n, const Value& v) {
                                             if (auto* r = n.GetComponent<RectTransform>()) {
                                               r->anchoredPosition = {v[0], v[1]};
                                               // The anchored position takes only two values, so
                                               // depth goes to the node. For example, (10, 20, 5)
                                               // sets anchoredPosition to (10, 20) and
                                               // localPosition.z to 5, leaving localPosition.x and
                                               // y untouched.
                                               n.localPosition.z = v[2];
                                             } else {
                                               n.localPosition = {v[0], v[1], v[2]};
                                             }
                                           }});

  Operations::Register<Button>("Press", &Button::Press);
  // The extra template argument is the type of the method's parameter; Press above takes none.
  Operations::Register<Selectable, bool>("SetInteractable", &Selectable::SetInteractable);
  Operations::Register<Slider, float>("SetValue", &Slider::SetValue);
}

}  // namespace engine
