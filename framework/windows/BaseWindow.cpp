/*
 * Runs a window through its life: creation, initialization, showing, closing and release of its
 * subscriptions. Initialize hooks the escape action and the buttons, Show and Close hand over to
 * the animation, and its callbacks finish in Shown and Closed. IsInProcess marks a running
 * transition: it blocks another Show or Close and the escape paths, and it pairs each overlap Show
 * with one Hide. Closing ends in DeInitialize, so a window must be initialized again before its
 * next opening.
 */
#include "framework/windows/BaseWindow.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/windows/AnimationFabric.h"
#include "framework/windows/CancelWindowButton.h"
#include "framework/windows/ObjectsManager.h"
#include "framework/windows/SubmitWindowButton.h"

namespace VARN {
namespace {
BackButton* Back() {
  VarnService* service = Varn::Service();
  return service != nullptr ? service->BackButtonService : nullptr;
}
}  // namespace

BaseWindow::~BaseWindow() = default;

void BaseWindow::Awake() { OnCreate(); }

void BaseWindow::OnCreate() {
  IsInitialize = false;
  IsActive = false;
  IsInProcess = false;
  _windowAnimation = AnimationFabric::GetAnimation(windowAnimationType);
  // Without a separate animated part the whole window node is animated.
  engine::Node* part = animationPartWindow.Get();
  _windowAnimation->Initialize(part != nullptr ? part : GetNode(), resolutionAdaptationType);
}

void BaseWindow::Start() { OnStart.Invoke(this); }

void BaseWindow::OnDestroy() { DeInitialize(); }

void BaseWindow::Initialize(const std::any&) {
  GetNode()->SetActive(true);
  // A second Initialize without a close in between must not hook everything twice.
  if (IsInitialize) return;
  if (BackButton* back = Back()) {
    back->AddEscapeAction(BackButton::Action::Bind(this, &BaseWindow::Escape));
    _escapeAdded = true;
  }
  HookButtons(true);
  IsInitialize = true;
}

void BaseWindow::Show() {
  if (IsInProcess) return;
  IsActive = true;
  engine::Node* node = GetNode();
  // Switching off and on again runs the window's activation anew, as a fresh opening does.
  if (node->IsActiveSelf()) node->SetActive(false);
  node->SetActive(true);
  node->SetAsLastSibling();
  ShowOverlapObject();
  _windowAnimation->Show([this] { Shown(); });
}

void BaseWindow::Shown() {
  // The transition ends before the event, so a listener may close the window right away.
  HideOverlapObject();
  OnShown.Invoke(this);
}

// Switches the window off at once, with no animation or events; its subscriptions stay in place.
void BaseWindow::Hide(std::function<void()> onHide) {
  IsActive = false;
  GetNode()->SetActive(false);
  if (onHide) onHide();
}

void BaseWindow::Close(std::function<void()> onClose) {
  if (IsInProcess) return;
  // Marks the transition first, so a Close called from the callbacks below returns at once. These
  // run before the animation, OnClosed after it.
  ShowOverlapObject();
  if (onClose) onClose();
  OnClose.Invoke(this);
  _windowAnimation->Hide([this] { Closed(); });
}

void BaseWindow::Closed() {
  IsActive = false;
  HideOverlapObject();
  // DeInitialize clears OnClosed, so a copy is raised. Its listeners find the window already
  // released.
  WindowEvent closed = OnClosed;
  DeInitialize();
  closed.Invoke(this);
}

// Ends a window without the closing animation and without raising OnClose; `release` runs first,
// while the subscriptions still exist.
void BaseWindow::CloseUnshown(const std::string& why, const std::function<void()>& release) {
  engine::Log::Warning(TypeName() + ": " + why + "; closed");
  if (release) release();
  Closed();
}

void BaseWindow::Escape() {
  if (canEscape && IsActive && !IsInProcess) OnEscape.Invoke(this);
}

void BaseWindow::HandleClickOnBlackoutOverlap() {
  if (canClickBlackout && IsActive && !IsInProcess) OnEscape.Invoke(this);
}

void BaseWindow::DeInitialize() {
  // Makes the second call harmless when a closed window is later destroyed.
  if (!IsInitialize) return;
  OnStart.Clear();
  OnShown.Clear();
  OnClose.Clear();
  OnClosed.Clear();
  OnEscape.Clear();
  OnSubmit.Clear();
  OnCancel.Clear();
  IsInitialize = false;
  if (_escapeAdded) {
    if (BackButton* back = Back())
      back->RemoveEscapeAction(BackButton::Action::Bind(this, &BaseWindow::Escape));
    _escapeAdded = false;
  }
  HookButtons(false);
}

void BaseWindow::ShowOverlapObject() {
  if (IsInProcess) return;
  IsInProcess = true;
  if (IOverlapObject* overlap = ObjectsManager::OverlapObject()) overlap->Show();
}

void BaseWindow::HideOverlapObject() {
  if (!IsInProcess) return;
  IsInProcess = false;
  if (IOverlapObject* overlap = ObjectsManager::OverlapObject()) overlap->Hide();
}

void BaseWindow::HookButtons(bool hook) {
  if (hook) {
    std::vector<SubmitWindowButton*> submits;
    std::vector<CancelWindowButton*> cancels;
    GetNode()->GetComponentsInChildren(submits, true);
    GetNode()->GetComponentsInChildren(cancels, true);
    for (auto* marker : submits)
      if (auto* button = marker->GetNode()->GetComponent<engine::Button>()) {
        button->onClick.AddListener(this, &BaseWindow::Submit);
        // The hooked buttons are remembered, so unhooking reaches exactly these even if the
        // children have changed, and skips those already destroyed.
        _submitButtons.emplace_back(button);
      }
    for (auto* marker : cancels)
      if (auto* button = marker->GetNode()->GetComponent<engine::Button>()) {
        button->onClick.AddListener(this, &BaseWindow::Cancel);
        _cancelButtons.emplace_back(button);
      }
    return;
  }
  for (auto& ref : _submitButtons)
    if (auto* button = ref.Get()) button->onClick.RemoveListener(this, &BaseWindow::Submit);
  for (auto& ref : _cancelButtons)
    if (auto* button = ref.Get()) button->onClick.RemoveListener(this, &BaseWindow::Cancel);
  _submitButtons.clear();
  _cancelButtons.clear();
}

}  // namespace VARN
