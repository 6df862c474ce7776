#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/windows/BaseWindow.h"
#include "game/economy/milestones/Milestone.h"

namespace FENK {

// The pop-up of a milestone reward: which building reached which level, and the manager cards
// and coins it paid (already credited when the window opens). Several rewards paid at once show
// as one, with their number.
class RewardWindow : public VARN::BaseWindow {
 public:
  std::string TypeName() const override { return "RewardWindow"; }
  static constexpr const char* NAME = "RewardWindow";

  struct Data {
    Milestone Reward;
    // How many milestones `Reward` adds up.
    int32_t Count = 1;
  };

  engine::Ref<VARN::LocaleLoader> _description;
  engine::Ref<engine::Node> _coinsSlot;
  engine::Ref<engine::Text> _coinsValue;
  std::vector<engine::Ref<engine::Node>> _cardSlots;
  std::vector<engine::Ref<engine::Image>> _cardIcons;
  std::vector<engine::Ref<engine::Image>> _cardBacks;
  std::vector<engine::Ref<engine::Text>> _cardCounts;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("_description", _description);
    v("_coinsSlot", _coinsSlot);
    v("_coinsValue", _coinsValue);
    v("_cardSlots", _cardSlots);
    v("_cardIcons", _cardIcons);
    v("_cardBacks", _cardBacks);
    v("_cardCounts", _cardCounts);
  }

  void Initialize(const std::any& data) override;
  void Show() override;
  const Milestone* Reward() const { return _hasInfo ? &_info.Reward : nullptr; }
  int32_t Count() const { return _hasInfo ? _info.Count : 0; }

 private:
  Data _info;
  bool _hasInfo = false;
};

}  // namespace FENK
