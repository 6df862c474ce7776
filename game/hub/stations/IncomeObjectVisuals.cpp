#include "game/hub/stations/IncomeObjectVisuals.h"

#include <algorithm>

namespace FENK::Hub {
namespace {
void Show(const engine::Ref<engine::Node>& ref, bool show) {
  if (engine::Node* node = ref.Get()) node->SetActive(show);
}
}  // namespace

void IncomeObjectVisuals::Awake() {
  if (useMult) {
    for (auto& v : visuals) Show(v, false);
    SetVisualLevel(0);
  } else {
    for (auto& v : multVisuals) Show(v, false);
  }
}

void IncomeObjectVisuals::SetVisualLevel(int visualLevel) {
  _visualLevel = visualLevel;
  if (useMult) {
    // A stage past the last one (a table with more stages than art) keeps the last one shown.
    int shown = std::min(visualLevel, static_cast<int>(multVisuals.size()) - 1);
    for (size_t i = 0; i < multVisuals.size(); ++i)
      Show(multVisuals[i], visualLevel >= 0 && static_cast<int>(i) == shown);
  } else {
    for (size_t i = 0; i < visuals.size(); ++i)
      Show(visuals[i], static_cast<int>(i) <= visualLevel);
  }
}

}  // namespace FENK::Hub
