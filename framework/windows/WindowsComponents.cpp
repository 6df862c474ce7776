/*
 * Ties the names written in window templates to C++ types and methods. Components are registered
 * by type name, then the operations that templates and clips can call on a window.
 */
#include "framework/windows/WindowsComponents.h"

#include "engine/anim/Operations.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/services/gdpr/GDPRWindow.h"
#include "framework/services/rateus/RateUsWindow.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/BlackoutOverlap.h"
#include "framework/windows/CancelWindowButton.h"
#include "framework/windows/ObjectsManager.h"
#include "framework/windows/SubmitWindowButton.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsManager.h"
#include "framework/windows/components/Blur.h"
#include "framework/windows/components/CustomScrollRect.h"
#include "framework/windows/components/LinkText.h"
#include "framework/windows/components/OverrideButtonAnimation.h"
#include "framework/windows/components/SafeArea.h"
#include "framework/windows/components/TextFitter.h"

namespace VARN {

void RegisterWindowsComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ObjectsManager>("ObjectsManager");
  // The base type is registered as well, so a template can use a plain window without a class of
  // its own.
  ComponentRegistry::Register<BaseWindow>("BaseWindow");
  ComponentRegistry::Register<SystemWindow>("SystemWindow");
  ComponentRegistry::Register<GDPRWindow>("GDPRWindow");
  ComponentRegistry::Register<RateUsWindow>("RateUsWindow");
  ComponentRegistry::Register<BlackoutOverlap>("BlackoutOverlap");
  // The two marker types carry no behaviour, but need names here so that a template's buttons can
  // be tagged with them.
  ComponentRegistry::Register<SubmitWindowButton>("SubmitWindowButton");
  ComponentRegistry::Register<CancelWindowButton>("CancelWindowButton");
  ComponentRegistry::Register<Blur>("Blur");
  ComponentRegistry::Register<LinkText>("LinkText");
  ComponentRegistry::Register<OverrideButtonAnimation>("OverrideButtonAnimation");
  ComponentRegistry::Register<SafeArea>("SafeArea");
  ComponentRegistry::Register<TextFitter>("TextFitter");
  ComponentRegistry::Register<CustomScrollRect>("CustomScrollRect");
  // Clips and template listeners reach a window's buttons by these names.
  engine::Operations::Register<BaseWindow>("Submit", &BaseWindow::Submit);
  // Like Submit, this raises its event without looking at the window's flags, so it also goes
  // through during an animation.
  engine::Operations::Register<BaseWindow>("Cancel", &BaseWindow::Cancel);
  // Escape is virtual, so the call through this pointer reaches a derived window's override.
  engine::Operations::Register<BaseWindow>("Escape", &BaseWindow::Escape);
  // Registered on SystemWindow because BaseWindow has no Click. It runs the record's OnClick and
  // does nothing when there is no record or no callback; it does not close the window itself.
  engine::Operations::Register<SystemWindow>("Click", &SystemWindow::Click);
}

}  // namespace VARN
