#include "framework/services/gdpr/GDPRWindow.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace VARN {

void GDPRWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  const Data* info = std::any_cast<Data>(&data);
  if (info == nullptr) {
    engine::Log::Error("GDPRWindow \"" + GetNode()->Name() +
                       "\": shown without a GDPRWindow::Data record; closed");
    // The manager sees it is no longer initialised and drops it unshown.
    Closed();
    return;
  }
  _data = *info;
  _choiceUser = -1;
  if (LinkText* text = linkText.Get(); text != nullptr && !_subscribed) {
    text->OnClickLink.Add(this, &GDPRWindow::OnClickLink);
    _subscribed = true;
  }
}

void GDPRWindow::OnClickLink(int id) {
  // The first click of a frame wins: two links must never open together.
  if (_choiceUser == -1) _choiceUser = id;
}

void GDPRWindow::Update(const engine::FrameTime&) {
  if (_choiceUser == -1) return;
  const int choice = _choiceUser;
  _choiceUser = -1;
  if (choice == PRIVACY_POLICY_LINK) {
    if (_data.PrivacyPolicyAction) _data.PrivacyPolicyAction();
  } else if (_data.TermsOfUseAction) {
    _data.TermsOfUseAction();
  }
}

void GDPRWindow::Closed() {
  BaseWindow::Closed();
  Unsubscribe();
}

void GDPRWindow::Unsubscribe() {
  if (!_subscribed) return;
  if (LinkText* text = linkText.Get()) text->OnClickLink.Remove(this, &GDPRWindow::OnClickLink);
  _subscribed = false;
}

}  // namespace VARN
