/*
 * Shows a reward that has already been paid, so nothing here changes the balance or the cards.
 * Initialize copies the data out of the std::any, picks the sentence and fills the coin and card
 * slots; Show adds the sound. _hasInfo links the two: without valid data the window closes
 * unshown, stays silent and reports no reward.
 */
#include "game/windows/RewardWindow.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/audio/AudioManager.h"
#include "framework/services/strings/StringsController.h"
#include "game/economy/database/Databases.h"

namespace FENK {

void RewardWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing, so callers must pass exactly RewardWindow::Data.
  const Data* info = std::any_cast<Data>(&data);
  if (info == nullptr) {
    _hasInfo = false;
    CloseUnshown("shown without its reward");
    return;
  }
  _info = *info;
  _hasInfo = true;
  const Milestone& reward = _info.Reward;
  // Cards beyond the slots are credited all the same; the text says so rather than hide them.
  int64_t hidden = 0;
  // Sums cards, not entries: with three slots and five entries whose last two hold 4 and 1 cards,
  // hidden is 5.
  for (size_t i = _cardSlots.size(); i < reward.Cards.size(); ++i) hidden += reward.Cards[i].Count;
  if (auto* label = _description.Get()) {
    auto* strings = VARN::Varn::Service() ? VARN::Varn::Service()->Strings : nullptr;
    std::string name =
        strings ? strings->Get("str_object_income_" + reward.ObjectId + "_name") : reward.ObjectId;
    // Hidden cards take precedence over the plain count, so that text appears even for a single
    // milestone. The building and its level are named just when one milestone is shown in full.
    if (hidden > 0)
      label->Fill("str_reward_milestones_more_desc",
                  {std::to_string(_info.Count), std::to_string(hidden)});
    else if (_info.Count > 1)
      label->Fill("str_reward_milestones_desc", {std::to_string(_info.Count)});
    else
      label->Fill("str_reward_milestone_desc", {name, std::to_string(reward.Level)});
  }
  if (auto* slot = _coinsSlot.Get()) slot->SetActive(reward.Coins > 0);
  if (auto* label = _coinsValue.Get()) label->text = "+" + std::to_string(reward.Coins);
  const ManagersGraphicsDb& graphics = Databases::ManagersGraphics();
  for (size_t i = 0; i < _cardSlots.size(); ++i) {
    const bool used = i < reward.Cards.size();
    if (auto* slot = _cardSlots[i].Get()) slot->SetActive(used);
    if (!used) continue;
    const ManagerCards& cards = reward.Cards[i];
    // The icon, background and count lists are matched to the slots by index and may be shorter
    // than the slot list.
    if (i < _cardIcons.size())
      if (auto* icon = _cardIcons[i].Get()) icon->sprite = graphics.GetManagerIcon(cards.ManagerId);
    if (i < _cardBacks.size())
      if (auto* back = _cardBacks[i].Get())
        if (const Manager* manager = Databases::Infrastructure().GetManager(cards.ManagerId))
          back->sprite = graphics.GetManagerCardBackground(manager->Rarity);
    if (i < _cardCounts.size())
      if (auto* label = _cardCounts[i].Get()) label->text = "x" + std::to_string(cards.Count);
  }
}

void RewardWindow::Show() {
  // Read before the base call, so the sound depends on the state Show was called in, not on the
  // one it leaves behind.
  const bool ignored = IsInProcess;
  BaseWindow::Show();
  if (!ignored && _hasInfo)
    if (auto* service = VARN::Varn::Service())
      if (service->Audio != nullptr) service->Audio->PlaySound("coins");
}

}  // namespace FENK
