#pragma once
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/windows/BaseWindow.h"

namespace VARN {

// The framework's ready-made message window: a title, a message and one button, with texts
// from the strings table picked by the message kind. Shown as "SystemWindow" with a
// SystemWindow::Data in the Options' Data.
class SystemWindow : public BaseWindow {
 public:
  std::string TypeName() const override { return "SystemWindow"; }
  static constexpr const char* NAME = "SystemWindow";

  struct Data {
    // The message kind ("updategame", "noads", "noconnection", "purchasefailed"); the texts
    // are "str_system_window_" + Type + "_title", "_description" and "_button".
    std::string Type;
    // The button runs OnClick instead of closing the window.
    bool IsBlockWindow = false;
    std::function<void()> OnClick;
    // Run each time the window starts its show animation.
    std::function<void()> OnShow;
  };

  engine::Ref<engine::Button> button;
  engine::Ref<LocaleLoader> textButton;
  engine::Ref<LocaleLoader> description;
  engine::Ref<LocaleLoader> title;
  // The title ribbon's close cross: a blocking message hides it, since nothing can close it.
  engine::Ref<engine::Node> closeButton;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("button", button);
    v("textButton", textButton);
    v("description", description);
    v("title", title);
    v("closeButton", closeButton);
  }

  void Initialize(const std::any& data) override;
  void Show() override;
  void Click();
  // The record it was initialised with; null before, or after one without a record.
  const Data* Info() const { return _hasInfo ? &_info : nullptr; }

  static std::string Key(const std::string& type, const char* part) {
    return "str_system_window_" + type + "_" + part;
  }

 private:
  Data _info;
  bool _hasInfo = false;
};

}  // namespace VARN
