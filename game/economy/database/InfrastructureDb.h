#pragma once
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"
#include "game/economy/IdIndex.h"
#include "game/economy/database/IncomeObject.h"
#include "game/economy/database/Manager.h"
#include "game/economy/database/Storage.h"
#include "game/economy/database/Transport.h"

namespace FENK {

// The hub's content: income objects, transports, managers and storages with their tables, as
// read from "Databases/Infrastructure". Arrays keep the asset's order, which decides every
// first-match lookup. Ids compare exactly; a missing id yields null or an empty list.
class InfrastructureDb : public VARN::VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "Databases/Infrastructure";

  std::vector<Manager> Managers;
  std::vector<::FENK::Transport> Transport;
  std::vector<IncomeObject> IncomeObjects;
  std::vector<Storage> Storages;

  const IncomeObject* GetIncomeObject(const std::string& id) const;
  const std::vector<IncomeObject>& GetIncomeObjects() const { return IncomeObjects; }
  std::vector<const IncomeObject*> GetIncomeObjects(const std::string& groupId) const;
  const ::FENK::Transport* GetTransport(const std::string& id) const;
  const std::vector<::FENK::Transport>& GetTransport() const { return Transport; }
  const Manager* GetManager(const std::string& id) const;
  // The manager of an income object or transport: the first whose `ObjectId` is `id`.
  const Manager* GetManagerByObjectId(const std::string& id) const;
  const std::vector<Manager>& GetManagers() const { return Managers; }
  std::vector<std::string> GetNamesManagers() const;
  const Storage* GetStorage(const std::string& id) const;

  // Every problem of the content, each naming the record by id and the field; empty when the
  // asset can be used.
  std::vector<std::string> Problems() const;
  // The asset check used on load: the problems joined into one message.
  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("Managers", Managers);
    v("Transport", Transport);
    v("IncomeObjects", IncomeObjects);
    v("Storages", Storages);
  }

 private:
  IdIndex<IncomeObject> _incomeObjects;
  IdIndex<::FENK::Transport> _transports;
  IdIndex<Manager> _managers;
  IdIndex<Manager, &Manager::ObjectId> _managersByObject;
  IdIndex<Storage> _storages;
};

}  // namespace FENK
