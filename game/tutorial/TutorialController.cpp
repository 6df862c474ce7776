/*
 * Ties the tutorial model to the life of the hub scene. Awake loads the model and publishes it,
 * Update frees ended tutorials, drives the running one and waits for the opening to end, and
 * OnDestroy silences the model and withdraws it.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/core/Engine.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/scenes/SceneLoaderObject.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/windows/IWindowsManager.h"
#include "game/Game.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutorialModel.h"
#include "game/tutorial/events/QueueViewEvents.h"

namespace FENK {

TutorialController::TutorialController() : _model(std::make_unique<TutorialModel>()) {}

TutorialController::~TutorialController() {
  // The comparison keeps a model that another controller has published meanwhile from being
  // cleared.
  if (Game::Tutorial == _model.get()) Game::Tutorial = nullptr;
}

void TutorialController::Awake() {
  _model->Init();
  // Listening starts after Init, so no trigger reaches a model without its state.
  _model->Start();
  Game::Tutorial = _model.get();
}

void TutorialController::OnDestroy() {
  _model->PrepareClearComponent();
  if (Game::Tutorial == _model.get()) Game::Tutorial = nullptr;
}

void TutorialController::Update(const engine::FrameTime& time) {
  // Freed here, at the top of the frame, and not inside the model's own calls, which may still be
  // using the tutorial.
  _model->ReleaseEnded();
  if (BaseTutorial* running = _model->GetStartedTutorial()) running->Update();
  if (_opened) return;
  // Counted from the first update and not restarted by a window: with a first update at 10.0, a
  // window closed at 15.0 ends the opening on the next frame.
  if (_startedAt < 0) _startedAt = time.time;
  if (time.time - _startedAt < openingDelay) return;
  engine::Engine* engine = GetEngine();
  if (engine != nullptr && engine->ActiveScene().FindComponent<VARN::SceneLoaderObject>()) return;
  if (VARN::VarnService* service = VARN::Varn::Service())
    if (service->Windows != nullptr && service->Windows->HasActiveWindows()) return;
  EndOpening();
}

void TutorialController::EndOpening() {
  _opened = true;
  if (auto* queue = Tutorial::QueueViewEvents::Instance()) queue->Paused = false;
  VARN::Triggers::Process(VARN::Trigger::HubSceneOpen, VARN::TriggerGroup::View, "");
  // Tutorials that follow others begin on a change of the tutorials' state; the hub opening
  // is one, so an introduction cut short by a restart picks up where it can.
  VARN::Triggers::Process(VARN::Trigger::TutorialChangeState, VARN::TriggerGroup::View, "");
}

}  // namespace FENK
