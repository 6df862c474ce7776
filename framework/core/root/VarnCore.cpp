/*
 * Ties settings, saving, purchases and scene loading together and carries out a restart. The
 * constructor sets up what needs the root node, and Start adds the timer service and the server
 * request. Save raises OnSave so that components store their records, then writes the store. A
 * restart clears the registered components, loads the Loader scene and, if a reset was asked for,
 * empties the store once that scene has arrived.
 */
#include "framework/core/root/VarnCore.h"

#include "engine/core/Engine.h"
#include "engine/platform/StorePurchasing.h"
#include "engine/scene/SceneLoader.h"
#include "framework/core/migrations/MigrationManager.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/purchase/PurchaseManager.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/StaticVariables.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/save/IDependentComponent.h"
#include "framework/core/save/SaveDB.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/core/time/TimeManager.h"
#include "framework/services/ads/AdvertiseController.h"
#include "framework/services/backbutton/BackButton.h"

namespace VARN {

// With a null root there is no scene loader and Purchase stays null; RestartGame then clears the
// components but loads nothing.
VarnCore::VarnCore(engine::Node* root) : _root(root) {
  _settings = &GlobalSettings::Load();
  _net = std::make_unique<NetworkManager>(root);
  Net = _net.get();
  if (_root != nullptr) {
    _sceneLoader = _root->AddComponent<SceneLoaderManager>();
    auto* purchase = _root->AddComponent<PurchaseManager>();
    purchase->Init(engine::StorePurchasing::Current());
    Purchase = purchase;
  }
}

VarnCore::~VarnCore() {
  // The loader belongs to the root node and can outlive the core, so a handler still waiting for a
  // reset must not keep a pointer to it.
  if (SceneLoaderManager* loader = _sceneLoader.Get())
    loader->OnSceneLoaded.Remove(this, &VarnCore::OnLoaderSceneLoaded);
}

void VarnCore::Start() {
  _time = std::make_unique<TimeManager>();
  _time->Init();
  _time->Start();
  Net->SendRequest();
}

// Null until Start has created the service.
ITimeManager* VarnCore::Time() const { return _time.get(); }

IAdvertise* VarnCore::ADS() const { return &AdvertiseController::Instance(); }

const VARN::Config& VarnCore::Config() const { return _settings->Config(); }

// The pointer is not owned and can't be taken out singly, so the component must live until the
// next restart empties the list.
void VarnCore::Register(IDependentComponent* component) { _dependComponents.push_back(component); }

void VarnCore::Save(bool writeToDB, bool isAutoSave) {
  // The return comes before OnSave, so a skipped automatic save does not refresh the components'
  // records either.
  if (isAutoSave && Config().AutoSaveDisabled()) return;
  OnSave.Invoke();
  if (writeToDB) SaveDB::WriteToDB();
}

void VarnCore::EnablePreservation() {
  Save(true, false);
  SaveDB::SetSaveEnabled(true);
}

void VarnCore::DisablePreservation() {
  // The state at the moment of switching off is still written.
  Save(true, false);
  SaveDB::SetSaveEnabled(false);
}

bool VarnCore::IsEnablePreservation() const { return SaveDB::SaveEnabled(); }

void VarnCore::RestartGame(bool resetSave) {
  // Set only while the components are being cleared, so they can tell a reset from a plain
  // restart.
  IsResetSavePerformed = resetSave;
  if (VarnService* service = Varn::Service())
    if (service->BackButtonService != nullptr) service->BackButtonService->EscapeActions.clear();
  // The loops walk a copy because a component may register or change the list while it is cleared.
  auto components = _dependComponents;
  // Every PrepareClear runs before the first Clear, so preparation still finds the other
  // components intact.
  for (auto* c : components) c->PrepareClear();
  for (auto* c : components) c->Clear();
  _dependComponents.clear();
  IsResetSavePerformed = false;
  SceneLoaderManager* loader = _sceneLoader.Get();
  if (loader == nullptr) return;
  // The store is wiped only for a load that was accepted, and only when the loader scene is
  // the one that arrives: a refused load must not leave a handler that empties the store at
  // some later, unrelated scene change.
  if (loader->LoadScene(StaticVariables::Loader) && resetSave && !_resetPending) {
    loader->OnSceneLoaded.Add(this, &VarnCore::OnLoaderSceneLoaded);
    // Keeps a second reset requested before the scene arrives from adding the handler twice.
    _resetPending = true;
  }
}

void VarnCore::OnLoaderSceneLoaded(const std::string& sceneName) {
  if (sceneName != StaticVariables::Loader) return;
  if (SceneLoaderManager* loader = _sceneLoader.Get())
    loader->OnSceneLoaded.Remove(this, &VarnCore::OnLoaderSceneLoaded);
  if (!_resetPending) return;
  _resetPending = false;
  // The save has to come before the wipe; the other way round, OnSave would put the old records
  // back into the emptied store.
  Save(true, false);
  if (auto* store = SaveDB::Store()) {
    store->DeleteAll();
    store->Commit();
  }
}

void VarnCore::LoadComponents() {
  if (_componentsLoaded) return;
  // Set before the work starts, so a call made from within it returns at once.
  _componentsLoaded = true;
  MigrationManager().Start();
  AdvertiseController::Instance().Start();
}

}  // namespace VARN
