#include "framework/windows/SystemWindow.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "framework/services/strings/LocaleLoader.h"

namespace VARN {

void SystemWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  const Data* info = std::any_cast<Data>(&data);
  if (info == nullptr) {
    // Nothing to say: the window must not be shown. It closes itself at once; the manager
    // sees that it is no longer initialised and takes it off the stack.
    _hasInfo = false;
    _info = Data{};
    engine::Log::Error("SystemWindow \"" + GetNode()->Name() +
                       "\": shown without a SystemWindow::Data record; closed");
    Closed();
    return;
  }
  _info = *info;
  _hasInfo = true;
  if (auto* loader = textButton.Get()) loader->Fill(Key(_info.Type, "button"));
  if (auto* loader = description.Get()) loader->Fill(Key(_info.Type, "description"));
  if (auto* loader = title.Get()) loader->Fill(Key(_info.Type, "title"));
  if (auto* cross = closeButton.Get()) cross->SetActive(!_info.IsBlockWindow);
  if (_info.IsBlockWindow)
    if (auto* b = button.Get()) {
      // The submit or cancel hook goes too: a blocking message only runs its callback.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(this, &SystemWindow::Click);
    }
}

void SystemWindow::Show() {
  const bool ignored = IsInProcess;
  BaseWindow::Show();
  if (!ignored && _hasInfo && _info.OnShow) _info.OnShow();
}

void SystemWindow::Click() {
  if (_hasInfo && _info.OnClick) _info.OnClick();
}

}  // namespace VARN
