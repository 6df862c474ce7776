#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "engine/ui/UiFields.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/windows/BaseWindow.h"
#include "game/windows/TransportPanelView.h"

namespace FENK::TransportUI {

// Every truck line of the database in database order, kept up to date while open.
class TransportWindow : public VARN::BaseWindow {
 public:
  std::string TypeName() const override { return "TransportWindow"; }
  static constexpr const char* NAME = "TransportWindow";

  std::string _transportItem;  // resource path of the row template
  engine::Ref<engine::Node> _container;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("_transportItem", _transportItem);
    v("_container", _container);
  }

  // The bus outlives every scene: a window torn down with its scene must leave it too.
  ~TransportWindow() override { Unregister(); }

  void Initialize(const std::any& data) override;
  void Close(std::function<void()> onClose = nullptr) override;
  const std::vector<engine::Ref<TransportPanelView>>& Rows() const { return _allTransportItems; }

 protected:
  void OnDestroy() override;

 private:
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void Unregister();

  std::vector<engine::Ref<TransportPanelView>> _allTransportItems;
  bool _registered = false;
};

}  // namespace FENK::TransportUI
