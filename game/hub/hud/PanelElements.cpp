#include "game/hub/hud/PanelElements.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/helpers/AnimStopAction.h"

namespace FENK::Hub {

void PanelElements::Start(const std::vector<engine::Ref<engine::Animator>>& elements) {
  _elements = elements;
  _elementBlockers.clear();
  for (const auto& element : _elements)
    if (element) _elementBlockers[element.Get()] = false;
}

bool PanelElements::IsHidden(const engine::Animator* element) const {
  auto it = _elementBlockers.find(element);
  return it != _elementBlockers.end() && it->second;
}

void PanelElements::Animate(bool blocked, std::function<bool()> isBlocked) {
  for (const auto& ref : _elements) {
    engine::Animator* element = ref.Get();
    if (element == nullptr) continue;
    auto entry = _elementBlockers.find(element);
    if (entry != _elementBlockers.end() && entry->second == blocked) continue;
    element->Play(blocked ? "Hide" : "Show");
    engine::Node* node = element->GetNode();
    if (auto* action = node->GetComponentInChildren<VARN::AnimStopAction>(true)) {
      // One step per animation: it clears the action's callbacks (so a step of an earlier,
      // interrupted animation never runs too) and lets the element take input only if the
      // panel is still unblocked when the animation ends.
      auto tag = std::make_shared<int>(0);
      engine::Ref<engine::Node> target = node;
      engine::Ref<VARN::AnimStopAction> actionRef = action;
      action->OnComplete.Clear();
      action->OnComplete.Add(engine::Delegate<>::Make(tag.get(), tag.get(), [=] {
        if (auto* a = actionRef.Get()) a->OnComplete.Clear();
        if (engine::Node* n = target.Get())
          if (auto* group = n->GetComponent<engine::CanvasGroup>())
            group->interactable = !isBlocked();
        (void)tag;
      }));
    }
    _elementBlockers[element] = blocked;
  }
}

}  // namespace FENK::Hub
