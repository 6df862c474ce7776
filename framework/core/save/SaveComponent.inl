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
  auto loaded = SaveDB::Load<T>(ComponentName());
  if (loaded) {
    std::string why;
    if (AcceptLoadedState(*loaded, why)) {
      State = std::move(*loaded);
      return;
    }
    if (auto* store = SaveDB::Store())
      SaveDB::SetAside(ComponentName(), store->GetString(ComponentName()).value_or(""), why);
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
