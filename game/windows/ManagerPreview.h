#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/services/strings/LocaleLoader.h"

namespace FENK::Managers::UI {

// A small manager card: portrait, rarity background and level. A tap opens the manager's
// window when the card had its manager before its first frame.
class ManagerPreview : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "ManagerPreview"; }

  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _back;
  engine::Ref<VARN::LocaleLoader> _level;
  engine::Ref<engine::Button> _button;
  std::string _id;

  template <class V>
  void Fields(V& v) {
    v("_icon", _icon);
    v("_back", _back);
    v("_level", _level);
    v("_button", _button);
    v("_id", _id);
  }

  void Initialize(const std::string& id);
  void UpdateView();
  const std::string& Id() const { return _id; }

 protected:
  void Start() override;

 private:
  void OnClick();
};

}  // namespace FENK::Managers::UI
