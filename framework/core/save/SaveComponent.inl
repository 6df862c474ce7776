#pragma once
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace VARN {

template <class T>
SaveComponent<T>::~SaveComponent() {
  // A model that goes away without a restart must not leave a dangling save handler.
  if (_subscribed && Varn::Core() != nullptr)
    Varn::Core()->OnSave.Remove(this, &SaveComponent::OnSave);
}

template <class T>
void SaveComponent<T>::Initialize() {
  if (VarnCore* core = Varn::Core()) {
    core->OnSave.Add(this, &SaveComponent::OnSave);
    _subscribed = true;
  }
  Load();
}

template <class T>
void SaveComponent<T>::Load() {
  const std::string name = ComponentName();
  auto loaded = SaveDB::Load<T>(name, CreateDefaultState());
  if (loaded) {
    auto* store = SaveDB::Store();
    const std::string text = store ? store->GetString(name).value_or("") : std::string();
    std::string why;
    if (AcceptLoadedState(*loaded, why)) {
      std::vector<std::string> repairs;
      RepairLoadedState(*loaded, repairs);
      if (!repairs.empty()) {
        const std::string key = SaveDB::AsideKey(name, text);
        std::string all;
        for (const auto& repair : repairs) all += (all.empty() ? "" : "; ") + repair;
        engine::Log::Warning("saved record \"" + name + "\" was mended (" + all +
                             "); the text as it was is kept under \"" + key + "\"");
        if (store) store->SetString(key, text);
      }
      State = std::move(*loaded);
      return;
    }
    SaveDB::SetAside(name, text, why);
  }
  State = CreateDefaultState();
}

template <class T>
void SaveComponent<T>::OnSave() {
  PrepareForSave();
  SaveDB::Save(ComponentName(), State, SaveAlways());
}

template <class T>
void SaveComponent<T>::Save(bool isWriteToDB) {
  SaveDB::Save(ComponentName(), State, SaveAlways());
  if (isWriteToDB) SaveDB::WriteToDB();
}

template <class T>
void SaveComponent<T>::PrepareClear() {
  if (_subscribed && Varn::Core() != nullptr) {
    Varn::Core()->OnSave.Remove(this, &SaveComponent::OnSave);
  }
  _subscribed = false;
  PrepareClearComponent();
}

}  // namespace VARN
