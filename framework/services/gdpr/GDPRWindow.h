#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/components/LinkText.h"

namespace VARN {

// The consent prompt: a text whose two links open the terms of use and the privacy policy.
// Closing it in any way counts as consent (the controller records it).
class GDPRWindow : public BaseWindow {
 public:
  std::string TypeName() const override { return "GDPRWindow"; }
  static constexpr const char* NAME = "GDPRWindow";
  static constexpr int PRIVACY_POLICY_LINK = 1;

  struct Data {
    std::function<void()> TermsOfUseAction;
    std::function<void()> PrivacyPolicyAction;
  };

  engine::Ref<LinkText> linkText;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("linkText", linkText);
  }

  void Initialize(const std::any& data) override;
  void Closed() override;
  // The link clicked in this frame, -1 for none.
  int PendingChoice() const { return _choiceUser; }

 protected:
  void Update(const engine::FrameTime& time) override;

 private:
  void OnClickLink(int id);
  void Unsubscribe();

  Data _data;
  int _choiceUser = -1;
  bool _subscribed = false;
};

}  // namespace VARN
