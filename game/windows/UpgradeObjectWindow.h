#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/windows/BaseWindow.h"
#include "game/windows/ManagerPreview.h"
#include "game/windows/UpgradeObjectIncomePanel.h"
#include "game/windows/UpgradeObjectSpeedPanel.h"

namespace FENK {

// A built building's window: income per minute and cycle, the income and speed upgrades, its
// manager, and arrows to the neighbouring buildings of its group (the camera follows).
class UpgradeObjectWindow : public VARN::BaseWindow {
 public:
  std::string TypeName() const override { return "UpgradeObjectWindow"; }
  static constexpr const char* NAME = "UpgradeObjectWindow";

  struct Data {
    std::string ObjectId;
  };

  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::RectTransform> _hub;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<VARN::LocaleLoader> _name;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _incomeValue;
  engine::Ref<VARN::LocaleLoader> _speedValue;
  engine::Ref<Managers::UI::ManagerPreview> _managerPreview;
  engine::Ref<UpgradeObjectIncomePanel> _incomePanel;
  engine::Ref<UpgradeObjectSpeedPanel> _speedPanel;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("_prevButton", _prevButton);
    v("_nextButton", _nextButton);
    v("_hub", _hub);
    v("_animator", _animator);
    v("_name", _name);
    v("_icon", _icon);
    v("_incomeValue", _incomeValue);
    v("_speedValue", _speedValue);
    v("_managerPreview", _managerPreview);
    v("_incomePanel", _incomePanel);
    v("_speedPanel", _speedPanel);
  }

  // The bus outlives every scene: a window torn down with its scene must leave it too.
  ~UpgradeObjectWindow() override { Unregister(); }

  void Initialize(const std::any& data) override;
  void Close(std::function<void()> onClose = nullptr) override;

  // The building shown; empty when the window has no data.
  const std::string& ObjectId() const { return _info.ObjectId; }
  const std::string& ManagerId() const { return _managerId; }
  void ShowPrevious();
  void ShowNext();

  // The icon of a building's group in lists and windows.
  static std::string GroupIcon(const std::string& objectId);

 protected:
  void OnDestroy() override;

 private:
  void AdaptLayout();
  void InitView();
  void SetManager();
  void UpdateView();
  void SwitchTo(const std::string& id);
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void Unregister();

  Data _info;
  std::string _managerId;
  bool _registered = false;
  float _hubWidth = -1;  // the template's width, before any adaptation
};

}  // namespace FENK
