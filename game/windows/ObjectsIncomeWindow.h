#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "engine/ui/UiFields.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/windows/BaseWindow.h"
#include "game/windows/ObjectIncomePanelView.h"

namespace FENK {

// Every building of the database in database order, each row locked, for sale or built, kept
// up to date while the window is open.
class ObjectsIncomeWindow : public VARN::BaseWindow {
 public:
  std::string TypeName() const override { return "ObjectsIncomeWindow"; }
  static constexpr const char* NAME = "ObjectsIncomeWindow";

  std::string _objectIncomeItem;  // resource path of the row template
  engine::Ref<engine::Node> _container;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("_objectIncomeItem", _objectIncomeItem);
    v("_container", _container);
  }

  // The bus outlives every scene: a window torn down with its scene must leave it too.
  ~ObjectsIncomeWindow() override { Unregister(); }

  void Initialize(const std::any& data) override;
  void Close(std::function<void()> onClose = nullptr) override;
  const std::vector<engine::Ref<ObjectIncomePanelView>>& Rows() const { return _allObjectItems; }

 protected:
  void OnDestroy() override;

 private:
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void Unregister();

  std::vector<engine::Ref<ObjectIncomePanelView>> _allObjectItems;
  bool _registered = false;
};

}  // namespace FENK
