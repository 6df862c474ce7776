#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/root/VARNBehaviour.h"
#include "game/economy/storages/IStorages.h"

namespace FENK {

class StoragesModel;

// The hub's owner of the storage counts, entered as Game::Storages when it awakes.
class StoragesController : public VARN::VARNBehaviour {
 public:
  // What a storage holds when neither the database nor a hired transport knows it.
  static constexpr int32_t DEFAULT_CAPACITY = 6;

  StoragesController();
  ~StoragesController() override;
  std::string TypeName() const override { return "StoragesController"; }

  const IStorages& Model() const;
  void SetCargoCount(const std::string& id, int32_t count);
  // (cargo count, capacity) for a scene storage as it loads. The capacity is the database's,
  // else the current capacity of the hired transport of that id (a truck bed), else
  // DEFAULT_CAPACITY with a warning.
  std::pair<int32_t, int32_t> GetState(const std::string& id) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<StoragesModel> _storagesModel;
};

}  // namespace FENK
