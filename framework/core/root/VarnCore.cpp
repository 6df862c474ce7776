#include "framework/core/root/VarnCore.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/StaticVariables.h"
#include "framework/core/root/Varn.h"
#include "framework/core/save/IDependentComponent.h"
#include "framework/core/save/SaveDB.h"
#include "framework/core/time/TimeManager.h"

namespace VARN {

VarnCore::VarnCore(engine::Node* root) : _root(root) {
  _settings = &GlobalSettings::Load();
  _net = std::make_unique<NetworkManager>(root);
  Net = _net.get();
  // Scene loader manager and purchase manager join here once they exist.
}

VarnCore::~VarnCore() {
  if (auto* engine = engine::Engine::Current())
    engine->Scenes().OnSceneLoaded.Remove(this, &VarnCore::OnLoaderSceneLoaded);
}

void VarnCore::Start() {
  _time = std::make_unique<TimeManager>();
  _time->Init();
  _time->Start();
  Net->SendRequest();
}

ITimeManager* VarnCore::Time() const { return _time.get(); }

const VARN::Config& VarnCore::Config() const { return _settings->Config(); }

void VarnCore::Register(IDependentComponent* component) { _dependComponents.push_back(component); }

void VarnCore::Save(bool writeToDB, bool isAutoSave) {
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
  IsResetSavePerformed = resetSave;
  // The back button's escape actions are emptied here once the back button exists.
  auto components = _dependComponents;
  for (auto* c : components) c->PrepareClear();
  for (auto* c : components) c->Clear();
  _dependComponents.clear();
  engine::Engine* engine = engine::Engine::Current();
  if (resetSave && engine != nullptr) {
    engine->Scenes().OnSceneLoaded.Add(this, &VarnCore::OnLoaderSceneLoaded);
    _resetPending = true;
  }
  IsResetSavePerformed = false;
  if (engine != nullptr) engine->Scenes().LoadSceneAsync(StaticVariables::Loader);
}

void VarnCore::OnLoaderSceneLoaded(const std::string&) {
  if (auto* engine = engine::Engine::Current())
    engine->Scenes().OnSceneLoaded.Remove(this, &VarnCore::OnLoaderSceneLoaded);
  if (!_resetPending) return;
  _resetPending = false;
  Save(true, false);
  if (auto* store = SaveDB::Store()) {
    store->DeleteAll();
    store->Commit();
  }
}

void VarnCore::LoadComponents() {
  // Migrations and the advertising controller run here once they exist.
}

}  // namespace VARN
