#pragma once
#include <string>
#include <vector>

#include "framework/core/save/IDependentComponent.h"
#include "framework/core/save/SaveDB.h"

namespace VARN {

// Owner of one persistent state record, saved under its component name whenever the core
// raises its save event. Derive, name it, build the default record, call Initialize() once.
template <class T>
class SaveComponent : public IDependentComponent {
 public:
  ~SaveComponent() override;

  void PrepareClear() override;
  void Clear() override { ClearComponent(); }

  virtual void PrepareForSave() {}
  virtual std::string ComponentName() const = 0;
  virtual T CreateDefaultState() = 0;
  virtual bool SaveAlways() const { return false; }
  // Subscribes to the save event, then loads.
  virtual void Initialize();
  virtual void PrepareClearComponent() {}
  virtual void ClearComponent() {}
  virtual void ResetStateComponent() { State = CreateDefaultState(); }

  void Load();
  void Save(bool isWriteToDB);
  void OnSave();
  void ResetState() { ResetStateComponent(); }
  bool IsSubscribed() const { return _subscribed; }

 protected:
  // A record that parsed but holds values the model cannot use (say, an amount that is not a
  // number) is refused here with a reason; it is then set aside like an unparsable one.
  virtual bool AcceptLoadedState(const T& state, std::string& why) { return true; }
  // Called on an accepted record: mends what can be mended without losing anything the player
  // earned, adding one line per repair to `repairs`. With any repair the original text is kept
  // aside as well (see SaveDB).
  virtual void RepairLoadedState(T& state, std::vector<std::string>& repairs) {}

  T State{};

 private:
  bool _subscribed = false;
};

}  // namespace VARN

#include "framework/core/save/SaveComponent.inl"
