#pragma once
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/windows/IObjectsManager.h"
#include "framework/windows/IOverlapObject.h"

namespace VARN {

class BlackoutOverlap;

// The hubs windows hang under in one scene, on the "ObjectsWindowsManager" template that the
// windows manager puts under the scene's object tagged "WindowsManager". The last one created
// is the current one.
class ObjectsManager : public VARNBehaviour, public IObjectsManager, public IOverlapObject {
 public:
  std::string TypeName() const override { return "ObjectsManager"; }
  static constexpr const char* TEMPLATE_PATH = "ObjectsWindowsManager";

  engine::Ref<engine::Node> blackoutWindowsHub;
  engine::Ref<VARN::BlackoutOverlap> blackoutOverlap;
  engine::Ref<engine::Node> windowsHub;
  engine::Ref<engine::Node> overlapWindowsHub;
  engine::Ref<engine::Node> initializeWindowHub;
  engine::Ref<engine::CanvasGroup> windowsCanvasGroup;

  template <class V>
  void Fields(V& v) {
    v("blackoutWindowsHub", blackoutWindowsHub);
    v("blackoutOverlap", blackoutOverlap);
    v("windowsHub", windowsHub);
    v("overlapWindowsHub", overlapWindowsHub);
    v("initializeWindowHub", initializeWindowHub);
    v("windowsCanvasGroup", windowsCanvasGroup);
  }

  // The current scene's instance; null when none exists (or it was destroyed).
  static IObjectsManager* Objects();
  static IOverlapObject* OverlapObject();
  static ObjectsManager* Current() { return _current.Get(); }

  engine::Node* BlackoutWindowsHub() const override { return blackoutWindowsHub.Get(); }
  IBlackoutOverlap* BlackoutOverlap() const override;
  engine::Node* WindowsHub() const override { return windowsHub.Get(); }
  engine::Node* InitializeWindowHub() const override { return initializeWindowHub.Get(); }
  engine::CanvasGroup* WindowsCanvasGroup() const override { return windowsCanvasGroup.Get(); }

  void Show() override;
  void Hide() override;

  // What a template is missing for the manager to use it; empty when complete.
  std::string MissingReferences() const;

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<ObjectsManager> _current;
};

}  // namespace VARN
