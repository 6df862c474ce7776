/*
 * Runs a scripted sequence of window requests and logs the window triggers that arrive meanwhile.
 * StartTour starts a routine that calls RunStep at intervals of STEP; each call takes the next
 * name from StepNames and acts on it through ShowSystem, CloseTop or the window manager itself.
 * Start hooks up the trigger listener and the back key action, and OnDestroy takes both off again.
 * Without a window manager the steps still advance and only their window calls are dropped.
 */
#include "game/devscenes/WindowsTour.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/services/strings/StringsController.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsManager.h"

namespace FENK {
namespace {
// Null marks a trigger that is not listed here, and OnTrigger then logs nothing.
const char* TriggerName(VARN::Trigger trigger) {
  switch (trigger) {
    case VARN::Trigger::WindowShow:
      return "WindowShow";
    case VARN::Trigger::WindowShown:
      return "WindowShown";
    case VARN::Trigger::WindowClosed:
      return "WindowClosed";
    case VARN::Trigger::WindowShowStarted:
      return "WindowShowStarted";
    case VARN::Trigger::WindowAllClosed:
      return "WindowAllClosed";
    case VARN::Trigger::WindowCloseStarted:
      return "WindowCloseStarted";
    default:
      return nullptr;
  }
}
VARN::IWindowsManager* Windows() {
  VARN::VarnService* service = VARN::Varn::Service();
  return service != nullptr ? service->Windows : nullptr;
}
}  // namespace

const std::vector<std::string>& WindowsTour::StepNames() {
  static const std::vector<std::string> names = {"updategame",     "noconnection", "purchasefailed",
                                                 "message",        "stacked pair", "deferred third",
                                                 "close the pair", "german",       "close"};
  return names;
}

void WindowsTour::Start() {
  VARN::Triggers::Register(VARN::TriggerGroup::View, this, &WindowsTour::OnTrigger);
  if (VARN::VarnService* service = VARN::Varn::Service())
    if (service->BackButtonService != nullptr)
      service->BackButtonService->AddEscapeAction(
          VARN::BackButton::Action::Bind(this, &WindowsTour::LeaveGame));
  _subscribed = true;
}

void WindowsTour::OnDestroy() {
  // If Start never ran, there is nothing to take off.
  if (!_subscribed) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::View, this, &WindowsTour::OnTrigger);
  // The action is bound anew here, so it has to name the same object and method as the one added
  // in Start.
  if (VARN::VarnService* service = VARN::Varn::Service())
    if (service->BackButtonService != nullptr)
      service->BackButtonService->RemoveEscapeAction(
          VARN::BackButton::Action::Bind(this, &WindowsTour::LeaveGame));
  _subscribed = false;
}

void WindowsTour::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
  if (const char* name = TriggerName(trigger))
    engine::Log::Info(std::string("windows: ") + name + " " + (args.empty() ? "" : args[0]));
}

void WindowsTour::LeaveGame() {
  engine::Log::Info("windows: the back key left the game from the bottom of the escape stack");
  VARN::Varn::ExitGame();
}

void WindowsTour::ShowSystem(const std::string& type, bool deferred) {
  VARN::IWindowsManager* windows = Windows();
  if (windows == nullptr) return;
  auto options = std::make_shared<VARN::Options>();
  VARN::SystemWindow::Data data;
  data.Type = type;
  // Only "updategame" asks for a block window and gets a click handler; for other types the flag
  // is false.
  data.IsBlockWindow = type == "updategame";
  if (data.IsBlockWindow)
    data.OnClick = [] { engine::Log::Info("windows: the update button was pressed"); };
  options->Data = data;
  windows->ShowWindow(VARN::SystemWindow::NAME, options, deferred);
}

void WindowsTour::ShowMessage() { ShowSystem("noconnection"); }

void WindowsTour::StartTour() {
  // Pressing the button again during a tour changes nothing; once the tour has ended it starts
  // over from the first step.
  if (_tour.IsValid() && GetEngine()->GetRoutines().IsRunning(_tour)) return;
  _step = 0;
  _tour = GetEngine()->GetRoutines().Loop(
      this, STEP, [this] { RunStep(); }, true, true);
}

void WindowsTour::CloseTop() {
  // TopWindow is called on the concrete manager, not the interface. The cast also yields null when
  // Windows() did, so one check covers both cases.
  auto* manager = dynamic_cast<VARN::WindowsManager*>(Windows());
  if (manager == nullptr) return;
  if (VARN::BaseWindow* top = manager->TopWindow()) top->Cancel();
}

void WindowsTour::RunStep() {
  const auto& names = StepNames();
  // After nine steps _step is 9; the tenth call stops the routine here, and StepsDone keeps
  // returning 9 until a new tour.
  if (_step >= static_cast<int>(names.size())) {
    GetEngine()->GetRoutines().Stop(_tour);
    return;
  }
  // The index moves on before the step acts, so StepsDone is already 1 while the first step runs.
  const std::string& name = names[_step++];
  engine::Log::Info("windows: tour step " + name);
  // A request made while the window before it is closing waits for the close and then opens.
  if (name == "updategame") {
    ShowSystem("updategame");
  } else if (name == "noconnection" || name == "purchasefailed" || name == "message") {
    CloseTop();
    ShowSystem(name);
  } else if (name == "stacked pair") {
    CloseTop();
    if (VARN::IWindowsManager* windows = Windows()) windows->ShowWindow("InfoWindow");
  } else if (name == "deferred third") {
    // On top of the shown info window at once; the third waits until both have closed.
    ShowSystem("purchasefailed");
    ShowSystem("noconnection", true);
  } else if (name == "close the pair") {
    // One call cancels one window, the top one; the other of the pair is left to the "german"
    // step.
    CloseTop();
  } else if (name == "german") {
    CloseTop();
    if (VARN::VarnService* service = VARN::Varn::Service(); service && service->Strings)
      service->Strings->ChangeLanguage("de");
  } else if (name == "close") {
    CloseTop();
  }
}

}  // namespace FENK
