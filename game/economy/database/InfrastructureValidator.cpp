/*
 * Checks the content tables and gathers the problems as lines of text instead of stopping at the
 * first. `Check` works in three stages: the ids of each table, then each record against lookup
 * maps built from the tables, and last, only if nothing was found, whether each object and
 * transport can ever unlock. That last stage rests on `Reachable`, which starts from records
 * without conditions and adds whatever they open until nothing more does. The maps hold pointers
 * into the database, so its arrays must not change during a check.
 */
#include "game/economy/database/InfrastructureValidator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>

#include "game/economy/database/InfrastructureDb.h"

namespace FENK {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// `to_chars` gives the shortest text that reads back as the same float, so 0.1f prints as "0.1"
// and a tiny value does not turn into zeros. It writes no terminator, hence the string is built up
// to `result.ptr`.
std::string Number(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Calls nest to form a path: "Upgrades" with 2 gives "Upgrades[2]", and that plus ".Improvements"
// with 0 gives "Upgrades[2].Improvements[0]".
std::string Index(const std::string& field, size_t i) {
  return field + "[" + std::to_string(i) + "]";
}

// Collects problems under the name of the record being checked.
class Report {
 public:
  // Keeps a reference to the caller's list, which must outlive the report.
  explicit Report(std::vector<std::string>& problems) : _problems(problems) {}

  // Must be called before the first `Add` for a record, because the name stays in force until the
  // next call. A record with an id reads as `Transport "x"`; one without falls back to its
  // position, as in `Transport[3]`.
  void Record(const std::string& table, const std::string& id, size_t index) {
    _record = id.empty() ? Index(table, index) : table + " " + Quoted(id);
  }
  void Add(const std::string& field, const std::string& what) {
    _problems.push_back(_record + ": " + field + ": " + what);
  }

 private:
  std::vector<std::string>& _problems;
  std::string _record;
};

// Lets one record be checked against the others. The maps are filled with `emplace`, so when a key
// occurs twice the first record in asset order stays, in line with the first-match lookups of the
// database.
struct Ids {
  std::set<std::string> incomeObjects;
  std::map<std::string, const Manager*> managers;
  std::map<std::string, const ::FENK::Transport*> transportById;
  std::map<std::string, const Manager*> managerByObject;  // first manager of each object
};

template <class T>
void CheckIds(const std::vector<T>& records, const std::string& table,
              std::vector<std::string>& problems) {
  Report report(problems);
  // Position of the first record seen with each id.
  std::map<std::string, size_t> first;
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string& id = records[i].Id;
    report.Record(table, id, i);
    if (id.empty()) {
      report.Add("Id", "must not be empty");
      // Empty ids stay out of the map, so two of them are not reported as duplicates as well.
      continue;
    }
    // `emplace` leaves an existing entry alone, so `it->second` is still the first holder. With
    // the same id at 0, 2 and 5, records 2 and 5 are reported and both messages name index 0.
    auto [it, inserted] = first.emplace(id, i);
    if (!inserted) report.Add("Id", "duplicate: " + Index(table, it->second) + " has the same id");
  }
}

void CheckFactor(Report& report, const std::string& field, float value) {
  // The finite test is needed besides the comparison: NaN compares false with everything, so
  // `value <= 0` alone would let it pass, as it would positive infinity.
  if (!std::isfinite(value) || value <= 0)
    report.Add(field, "must be a positive number, is " + Number(value));
}

void CheckAmount(Report& report, const std::string& field, const ContentAmount& amount) {
  // The sign is asked only of text that forms a valid amount. Zero is accepted.
  if (!amount.IsValid())
    report.Add(field, Quoted(amount.Text()) + " is not a whole amount in decimal digits");
  else if (amount.Value().Sign() < 0)
    report.Add(field, "must not be negative, is " + amount.Text());
}

// Upgrade tables are looked up by the last row at or below a level, and asked from level 1.
template <class Row>
void CheckLevels(Report& report, const std::string& field, const std::vector<Row>& rows) {
  if (rows.empty()) {
    report.Add(field, "needs a row at level 1 or below");
    return;
  }
  // A first row at level 3, for example, would leave levels 1 and 2 with no row at or below them.
  if (rows.front().Level > 1)
    report.Add(Index(field, 0) + ".Level",
               "the first row must start at level 1 or below, starts at " +
                   std::to_string(rows.front().Level));
  // The order must be strict. With levels 1, 10, 10 the row at index 2 is reported, since a lookup
  // that takes the last match would never reach the one at index 1.
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].Level <= rows[i - 1].Level)
      report.Add(Index(field, i) + ".Level",
                 "rows must ascend by level: " + std::to_string(rows[i].Level) +
                     " is not above the previous row's " + std::to_string(rows[i - 1].Level));
  }
}

bool KnownType(ImprovementType type) {
  // The type is read from content as an integer, so it can hold a value outside the enumerators.
  // The range test relies on them being contiguous: a type added after `VisualUpgrade` needs this
  // bound, `TypeName` and the "0 to 3" message changed together.
  return type >= ImprovementType::TransportCapacity && type <= ImprovementType::VisualUpgrade;
}

const char* TypeName(ImprovementType type) {
  switch (type) {
    case ImprovementType::TransportCapacity:
      return "TransportCapacity";
    case ImprovementType::TransportSpeed:
      return "TransportSpeed";
    case ImprovementType::IncomeFactor:
      return "IncomeFactor";
    case ImprovementType::VisualUpgrade:
      return "VisualUpgrade";
  }
  // Reached only for values outside the enumerators; `CheckImprovement` filters those out before
  // it asks for a name.
  return "unknown";
}

// `allowed` lists the types that act on the record; others would be ignored without a word.
void CheckImprovement(Report& report, const std::string& field, const Improvement& improvement,
                      std::initializer_list<ImprovementType> allowed, const std::string& where) {
  // An unknown or disallowed type ends the check early, because the range of `Quantity` depends on
  // the type and a second message about it would mean nothing.
  if (!KnownType(improvement.ImprovementType)) {
    report.Add(field + ".ImprovementType",
               std::to_string(static_cast<int32_t>(improvement.ImprovementType)) +
                   " is not a known type (0 to 3)");
    return;
  }
  if (std::find(allowed.begin(), allowed.end(), improvement.ImprovementType) == allowed.end()) {
    report.Add(field + ".ImprovementType",
               std::string(TypeName(improvement.ImprovementType)) + " has no effect " + where);
    return;
  }
  float quantity = improvement.Quantity;
  // Each type has its own lower bound: a quantity of 0 is a valid visual stage, being an index,
  // but is reported as a capacity or as a multiplier. A multiplier of 0.5 passes, while a capacity
  // of 0.5 does not.
  switch (improvement.ImprovementType) {
    case ImprovementType::TransportCapacity:
      if (!std::isfinite(quantity) || quantity < 1)
        report.Add(field + ".Quantity", "a capacity must be at least 1, is " + Number(quantity));
      break;
    case ImprovementType::VisualUpgrade:
      if (!std::isfinite(quantity) || quantity < 0)
        report.Add(field + ".Quantity", "a visual stage must be 0 or more, is " + Number(quantity));
      break;
    default:
      CheckFactor(report, field + ".Quantity", quantity);
  }
}

void CheckCondition(Report& report, const std::string& field, const UnlockCondition& condition,
                    const Ids& ids) {
  const std::string& name = condition.Name;
  // Level 0 is accepted. The test stands before the switch, so a negative value is reported in
  // addition to a bad name or type.
  if (condition.Value < 0)
    report.Add(field + ".Value", "must not be negative, is " + std::to_string(condition.Value));
  // The type decides in which table `Name` is looked up; the same text may be valid for one type
  // and unknown for another.
  switch (condition.UnlockConditionType) {
    case UnlockConditionType::IncomeObjectLevel:
      // Only the name is checked here; no upper limit is put on the level.
      if (!ids.incomeObjects.count(name))
        report.Add(field + ".Name", "no income object " + Quoted(name));
      break;
    case UnlockConditionType::TransportLevel:
      // A managed transport stays at level 1, so a condition of 1 on it passes and 2 is reported.
      // For a simple transport no upper limit is checked.
      if (auto it = ids.transportById.find(name); it == ids.transportById.end()) {
        report.Add(field + ".Name", "no transport " + Quoted(name));
      } else if (it->second->TransportType == TransportType::Manage && condition.Value > 1) {
        report.Add(field + ".Value", "managed transport " + Quoted(name) +
                                         " never passes level 1, the condition asks for " +
                                         std::to_string(condition.Value));
      }
      break;
    case UnlockConditionType::ManagerLevel:
      // The number of rows is the highest level a manager can reach: with three rows, 3 passes and
      // 4 is reported. The cast keeps the comparison signed; otherwise a value of -1 would turn
      // into a huge unsigned number and be reported as too high too.
      if (auto it = ids.managers.find(name); it == ids.managers.end()) {
        report.Add(field + ".Name", "no manager " + Quoted(name));
      } else if (condition.Value > static_cast<int32_t>(it->second->Upgrades.size())) {
        report.Add(field + ".Value", "manager " + Quoted(name) + " has only " +
                                         std::to_string(it->second->Upgrades.size()) +
                                         " levels, the condition asks for " +
                                         std::to_string(condition.Value));
      }
      break;
    default:
      report.Add(field + ".UnlockConditionType",
                 std::to_string(static_cast<int32_t>(condition.UnlockConditionType)) +
                     " is not a known type (0 to 2)");
  }
}

void CheckIncomeObject(Report& report, const IncomeObject& object, const Ids& ids) {
  if (object.Group.empty()) report.Add("Group", "must name the object's group");

  const auto& income = object.Income.Upgrades;
  CheckLevels(report, "Income.Upgrades", income);
  // Rows are checked even when `CheckLevels` has complained, so one run shows the faults of the
  // whole table.
  for (size_t i = 0; i < income.size(); ++i) {
    std::string row = Index("Income.Upgrades", i);
    CheckAmount(report, row + ".BaseCostValue", income[i].BaseCostValue);
    CheckAmount(report, row + ".BaseIncomeValue", income[i].BaseIncomeValue);
    CheckFactor(report, row + ".IncCostValue", income[i].IncCostValue);
    CheckFactor(report, row + ".IncIncomeValue", income[i].IncIncomeValue);
  }

  const Speed& speed = object.Speed;
  // The cycle divides the income, so it must stay a positive length.
  if (!std::isfinite(speed.MaxSpeed) || speed.MaxSpeed <= 0)
    report.Add("Speed.MaxSpeed", "must be a positive cycle length, is " + Number(speed.MaxSpeed));
  // These speeds are cycle lengths, so a faster building has a smaller number: `StartSpeed` is the
  // longest cycle and `MaxSpeed` the shortest. Start 5 with maximum 1 passes, start 1 with maximum
  // 5 is reported, and equal values are allowed.
  if (!std::isfinite(speed.StartSpeed) || speed.StartSpeed < speed.MaxSpeed)
    report.Add("Speed.StartSpeed", "must be at least MaxSpeed (" + Number(speed.MaxSpeed) +
                                       "), is " + Number(speed.StartSpeed));
  if (!std::isfinite(speed.StepSpeed) || speed.StepSpeed < 0)
    report.Add("Speed.StepSpeed", "must be 0 or more, is " + Number(speed.StepSpeed));
  CheckLevels(report, "Speed.Upgrades", speed.Upgrades);
  for (size_t i = 0; i < speed.Upgrades.size(); ++i) {
    std::string row = Index("Speed.Upgrades", i);
    CheckAmount(report, row + ".BaseCostValue", speed.Upgrades[i].BaseCostValue);
    CheckFactor(report, row + ".IncCostValue", speed.Upgrades[i].IncCostValue);
  }

  // The upgrade window compares a speed gate with the level of the object's own manager.
  auto manager = ids.managerByObject.find(object.Id);
  // Speed levels that already have a gate; an insert that adds nothing reveals a second gate for
  // the same level.
  std::set<int32_t> gated;
  for (size_t i = 0; i < speed.UnlockConditionsSpeed.size(); ++i) {
    const auto& gate = speed.UnlockConditionsSpeed[i];
    std::string field = Index("Speed.UnlockConditionsSpeed", i);
    if (gate.Level < 2)
      report.Add(field + ".Level", "speed level " + std::to_string(gate.Level) +
                                       " is never bought; gates start at level 2");
    if (!gated.insert(gate.Level).second)
      report.Add(field + ".Level",
                 "speed level " + std::to_string(gate.Level) + " is already gated");
    const UnlockCondition& condition = gate.UnlockCondition;
    // The order of these branches matters: `manager` may be dereferenced only after the comparison
    // with `end()`, and the name only means a manager once the type is known. What is left for
    // `CheckCondition` is mainly the level, which must not exceed the number of the manager's
    // rows.
    if (condition.UnlockConditionType != UnlockConditionType::ManagerLevel) {
      report.Add(field + ".UnlockCondition.UnlockConditionType",
                 "a speed gate must be a ManagerLevel condition (0)");
    } else if (manager == ids.managerByObject.end()) {
      report.Add(field + ".UnlockCondition.Name",
                 "the object has no manager, so the gate never opens");
    } else if (condition.Name != manager->second->Id) {
      report.Add(field + ".UnlockCondition.Name", "must name the object's manager " +
                                                      Quoted(manager->second->Id) + ", names " +
                                                      Quoted(condition.Name));
    } else {
      CheckCondition(report, field + ".UnlockCondition", condition, ids);
    }
  }

  for (size_t i = 0; i < speed.Improvements.size(); ++i) {
    std::string field = Index("Speed.Improvements", i);
    const auto& stage = speed.Improvements[i];
    if (stage.Level < 1)
      report.Add(field + ".Level",
                 "must be a speed level (1 or more), is " + std::to_string(stage.Level));
    // Unlike upgrade rows, stages may share a level: 1, 5, 5 passes, while 1, 5, 4 is reported at
    // index 2. The test on `i` keeps the first stage from reading before the array.
    if (i > 0 && stage.Level < speed.Improvements[i - 1].Level)
      report.Add(field + ".Level", "stages must ascend by level: " + std::to_string(stage.Level) +
                                       " is below the previous stage's " +
                                       std::to_string(speed.Improvements[i - 1].Level));
    CheckImprovement(report, field + ".Improvement", stage.Improvement,
                     {ImprovementType::VisualUpgrade}, "on a building's speed stages");
  }

  for (size_t i = 0; i < object.UnlockConditions.size(); ++i) {
    const UnlockCondition& condition = object.UnlockConditions[i];
    std::string field = Index("UnlockConditions", i);
    // `Reachable` keeps the same rule and treats a condition of another type on an income object
    // as one that does not hold. The two places must change together.
    if (condition.UnlockConditionType != UnlockConditionType::IncomeObjectLevel) {
      report.Add(field + ".UnlockConditionType",
                 "an income object unlocks only on IncomeObjectLevel conditions (2)");
      continue;
    }
    // Caught here because the name does exist and `CheckCondition` would accept it. Longer
    // circles, such as two objects that wait for each other, are left to `CheckReachable`.
    if (condition.Name == object.Id) {
      report.Add(field + ".Name", "names the object itself, so it never unlocks");
      continue;
    }
    CheckCondition(report, field, condition, ids);
  }
}

void CheckTransport(Report& report, const ::FENK::Transport& transport, const Ids& ids) {
  if (transport.TransportType != TransportType::Simple &&
      transport.TransportType != TransportType::Manage) {
    report.Add("TransportType", std::to_string(static_cast<int32_t>(transport.TransportType)) +
                                    " is not a known type (0 to 1)");
    // The remaining rules differ by type, so nothing more can be said about a transport of unknown
    // type.
    return;
  }
  if (!std::isfinite(transport.StartSpeed) || transport.StartSpeed <= 0)
    report.Add("StartSpeed", "must be a positive speed, is " + Number(transport.StartSpeed));
  if (!std::isfinite(transport.StepSpeed) || transport.StepSpeed < 0)
    report.Add("StepSpeed", "must be 0 or more, is " + Number(transport.StepSpeed));
  // A manager's `ObjectId` is looked up in both tables, and `CheckManager` would treat a shared id
  // as the income object.
  if (ids.incomeObjects.count(transport.Id))
    report.Add("Id",
               "is also an income object's id; managers and storages could not tell them "
               "apart");

  // The two types get their capacity from different places: a simple transport from its upgrade
  // rows, a managed one from `StartCapacity` and its manager.
  if (transport.TransportType == TransportType::Simple) {
    CheckLevels(report, "Upgrades", transport.Upgrades);
    for (size_t i = 0; i < transport.Upgrades.size(); ++i) {
      const UpgradeTransport& row = transport.Upgrades[i];
      std::string field = Index("Upgrades", i);
      CheckAmount(report, field + ".Base", row.Base);
      CheckFactor(report, field + ".Increment", row.Increment);
      // Asked of each row by itself: a second row without a capacity is reported even if the first
      // one has it.
      if (!Improvement::FindFirst(row.Improvements, ImprovementType::TransportCapacity))
        report.Add(field + ".Improvements",
                   "a simple transport row needs a TransportCapacity improvement");
      for (size_t j = 0; j < row.Improvements.size(); ++j)
        CheckImprovement(report, Index(field + ".Improvements", j), row.Improvements[j],
                         {ImprovementType::TransportCapacity}, "on a simple transport's row");
    }
  } else {
    if (transport.StartCapacity < 1)
      report.Add("StartCapacity", "a managed transport must carry at least 1 barrel, carries " +
                                      std::to_string(transport.StartCapacity));
    if (!transport.Upgrades.empty())
      report.Add("Upgrades",
                 "a managed transport grows through its manager; its rows would be "
                 "ignored");
  }

  for (size_t i = 0; i < transport.UnlockConditions.size(); ++i) {
    const UnlockCondition& condition = transport.UnlockConditions[i];
    std::string field = Index("UnlockConditions", i);
    // The type is compared along with the name, because a manager may bear the same id as the
    // transport, and a condition on that manager is not a condition on the transport itself.
    if (condition.UnlockConditionType == UnlockConditionType::TransportLevel &&
        condition.Name == transport.Id) {
      report.Add(field + ".Name", "names the transport itself, so it never unlocks");
      continue;
    }
    // In contrast to income objects, a transport may wait for any of the three condition types.
    CheckCondition(report, field, condition, ids);
  }
}

void CheckManager(Report& report, const Manager& manager, const Ids& ids) {
  if (manager.Rarity < ManagerRarity::Common || manager.Rarity > ManagerRarity::Epic)
    report.Add("Rarity",
               std::to_string(static_cast<int32_t>(manager.Rarity)) + " is not a rarity (0 to 2)");

  // `ObjectId` may name a record of either table, and which one it is decides the improvements
  // allowed further down.
  bool isObject = ids.incomeObjects.count(manager.ObjectId) > 0;
  auto transport = ids.transportById.find(manager.ObjectId);
  if (!isObject && transport == ids.transportById.end()) {
    report.Add("ObjectId", "no income object or transport " + Quoted(manager.ObjectId));
  } else if (auto first = ids.managerByObject.find(manager.ObjectId); first->second != &manager) {
    // The iterator is used without an `end()` test because `Check` has entered the `ObjectId` of
    // each manager beforehand. The comparison is by address, so `manager` must be the element of
    // the database's array; a copy would be reported as a second manager. Of two managers for one
    // object, only the later is reported.
    report.Add("ObjectId", Quoted(manager.ObjectId) + " already has manager " +
                               Quoted(first->second->Id) + ", which is the one the game uses");
  } else if (!isObject && transport->second->TransportType == TransportType::Simple) {
    report.Add("ObjectId",
               "simple transport " + Quoted(manager.ObjectId) + " takes nothing from a manager");
  }
  // Does not depend on the branches above, so a surplus manager of a managed transport still has
  // its rows checked in full.
  bool managesTransport = !isObject && transport != ids.transportById.end() &&
                          transport->second->TransportType == TransportType::Manage;

  if (manager.Upgrades.empty()) {
    report.Add("Upgrades", "a manager needs at least one row");
    return;
  }
  // Only the order is checked; unlike in `CheckLevels`, the first row may start at any level.
  for (size_t i = 1; i < manager.Upgrades.size(); ++i) {
    if (manager.Upgrades[i].Level <= manager.Upgrades[i - 1].Level)
      report.Add(Index("Upgrades", i) + ".Level",
                 "rows must ascend by level: " + std::to_string(manager.Upgrades[i].Level) +
                     " is not above the previous row's " +
                     std::to_string(manager.Upgrades[i - 1].Level));
  }
  for (size_t i = 0; i < manager.Upgrades.size(); ++i) {
    const UpgradeManager& row = manager.Upgrades[i];
    std::string field = Index("Upgrades", i);
    if (row.Cost < 0) report.Add(field + ".Cost", "must not be negative");
    if (row.Cards < 0) report.Add(field + ".Cards", "must not be negative");
    // The speed is required in each row of such a manager, whereas a capacity is optional and
    // merely allowed by the list below.
    if (managesTransport &&
        !Improvement::FindFirst(row.Improvements, ImprovementType::TransportSpeed))
      report.Add(field + ".Improvements",
                 "a managed transport's manager row needs a TransportSpeed improvement");
    for (size_t j = 0; j < row.Improvements.size(); ++j) {
      // The second branch also takes managers whose `ObjectId` is unknown or names a simple
      // transport. Those have been reported already, and their improvements are judged by the
      // transport rules.
      if (isObject)
        CheckImprovement(report, Index(field + ".Improvements", j), row.Improvements[j],
                         {ImprovementType::IncomeFactor}, "on an income object");
      else
        CheckImprovement(report, Index(field + ".Improvements", j), row.Improvements[j],
                         {ImprovementType::TransportCapacity, ImprovementType::TransportSpeed},
                         "on a transport");
    }
  }
}

// Unlocking happens only through conditions, starting from the records that have none; anything
// a chain of conditions cannot reach from there stays locked for every player.
void CheckReachable(const InfrastructureDb& db, std::vector<std::string>& problems) {
  const InfrastructureValidator::Reach reach = InfrastructureValidator::Reachable(db);
  const auto& objects = reach.objects;
  const auto& transports = reach.transports;
  Report report(problems);
  // Records that depend on a locked one are reported as well: if A and B wait for each other and C
  // waits for A, there are three messages.
  for (size_t i = 0; i < db.IncomeObjects.size(); ++i) {
    if (objects.count(db.IncomeObjects[i].Id)) continue;
    report.Record("IncomeObjects", db.IncomeObjects[i].Id, i);
    report.Add("UnlockConditions", "can never all hold, so the object never unlocks");
  }
  for (size_t i = 0; i < db.Transport.size(); ++i) {
    if (transports.count(db.Transport[i].Id)) continue;
    report.Record("Transport", db.Transport[i].Id, i);
    report.Add("UnlockConditions", "can never all hold, so the transport never unlocks");
  }
}

}  // namespace

std::vector<std::string> InfrastructureValidator::Check(const InfrastructureDb& db) {
  std::vector<std::string> problems;
  // Ids come first because the maps below keep just one record per id and can no longer show a
  // duplicate.
  CheckIds(db.IncomeObjects, "IncomeObjects", problems);
  CheckIds(db.Transport, "Transport", problems);
  CheckIds(db.Managers, "Managers", problems);
  CheckIds(db.Storages, "Storages", problems);

  // Must be complete before any record is checked, since a condition may name a record that stands
  // later in its array or in another table.
  Ids ids;
  for (const auto& object : db.IncomeObjects) ids.incomeObjects.insert(object.Id);
  for (const auto& transport : db.Transport) {
    ids.transportById.emplace(transport.Id, &transport);
  }
  for (const auto& manager : db.Managers) {
    ids.managers.emplace(manager.Id, &manager);
    ids.managerByObject.emplace(manager.ObjectId, &manager);
  }

  // One report serves all the tables, so each iteration has to call `Record` before its check, or
  // problems would appear under the previous record's name.
  Report report(problems);
  for (size_t i = 0; i < db.IncomeObjects.size(); ++i) {
    report.Record("IncomeObjects", db.IncomeObjects[i].Id, i);
    CheckIncomeObject(report, db.IncomeObjects[i], ids);
  }
  for (size_t i = 0; i < db.Transport.size(); ++i) {
    report.Record("Transport", db.Transport[i].Id, i);
    CheckTransport(report, db.Transport[i], ids);
  }
  for (size_t i = 0; i < db.Managers.size(); ++i) {
    report.Record("Managers", db.Managers[i].Id, i);
    CheckManager(report, db.Managers[i], ids);
  }
  for (size_t i = 0; i < db.Storages.size(); ++i) {
    report.Record("Storages", db.Storages[i].Id, i);
    // Besides its id, the capacity is all that is checked of a storage.
    if (db.Storages[i].Capacity < 1)
      report.Add("Capacity", "a storage must hold at least 1 barrel, holds " +
                                 std::to_string(db.Storages[i].Capacity));
  }
  // Only worth asking once every record is sound on its own.
  if (problems.empty()) CheckReachable(db, problems);
  return problems;
}

InfrastructureValidator::Reach InfrastructureValidator::Reachable(
    const InfrastructureDb& db, const ManagerReaches& managerReaches) {
  Reach reach;
  auto& objects = reach.objects;
  auto& transports = reach.transports;
  // Tells whether a condition can be met with what is unlocked so far. For objects and transports
  // the level is left out: once unlocked, they count as able to reach whatever `Value` asks for.
  auto holds = [&](const UnlockCondition& c) {
    switch (c.UnlockConditionType) {
      case UnlockConditionType::IncomeObjectLevel:
        return objects.count(c.Name) > 0;
      case UnlockConditionType::TransportLevel:
        return transports.count(c.Name) > 0;
      case UnlockConditionType::ManagerLevel: {
        const Manager* manager = db.GetManager(c.Name);
        // A null manager has to be ruled out before its `ObjectId` is read; a condition that names
        // no manager does not hold.
        if (manager == nullptr) return false;
        // A manager works once its object is there.
        if (objects.count(manager->ObjectId) == 0 && transports.count(manager->ObjectId) == 0)
          return false;
        // With an empty callback, any level counts as reachable once the manager's object is
        // there. A callback sees the sets as they stand at that moment and may be asked again in a
        // later pass. Its answer should not go from true to false as they grow, because unlocked
        // records are never taken back.
        return !managerReaches || managerReaches(*manager, c.Value, reach);
      }
    }
    // An unknown condition type never holds, so its record stays locked.
    return false;
  };
  bool grew = true;
  // Repeats until a full pass adds nothing, which must happen because the sets only grow and the
  // ids are finite. Additions count within the same pass: if B needs A and C needs B, the order A,
  // B, C takes two passes, the last finding nothing, and C, B, A takes four. The result is the
  // same.
  while (grew) {
    grew = false;
    for (const auto& object : db.IncomeObjects) {
      // Goes by id, so of two records with the same id the second counts as unlocked along with
      // the first.
      if (objects.count(object.Id)) continue;
      // Starts as true, so a record without conditions opens in the first pass; these records are
      // what everything else grows from.
      bool all = true;
      for (const auto& c : object.UnlockConditions)
        all = all && c.UnlockConditionType == UnlockConditionType::IncomeObjectLevel && holds(c);
      // The insert has to stand left of `||`. The other way round, it would be skipped as soon as
      // `grew` was true, and just one record could open before the next pass.
      if (all) grew = objects.insert(object.Id).second || grew;
    }
    for (const auto& transport : db.Transport) {
      if (transports.count(transport.Id)) continue;
      bool all = true;
      // Once one condition fails, `&&` keeps `holds`, and with it the callback, from being called
      // for the rest.
      for (const auto& c : transport.UnlockConditions) all = all && holds(c);
      if (all) grew = transports.insert(transport.Id).second || grew;
    }
  }
  return reach;
}

}  // namespace FENK
