/*
 * Empties and reloads the content databases and collects what is wrong with them as lines of text.
 * LoadAll first loads them one by one, then compares those that depend on one another, and a
 * comparison runs only if the databases it reads are valid. Slots are shared state, changed here
 * under one mutex.
 */
#include "game/economy/database/Databases.h"

#include <type_traits>

#include "game/economy/milestones/ManagerProgressCheck.h"

namespace FENK {

// Recursive, so a thread already holding it may lock it again. Being a local static, it is built
// on first use, whatever the order of static initialization.
std::recursive_mutex& Databases::Mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

std::vector<Databases::Slot*>& Databases::AllSlots() {
  static std::vector<Slot*> slots;
  return slots;
}

void Databases::Reset() {
  std::lock_guard lock(Mutex());
  // Slots are cleared in place and stay listed, so the pointers remain usable for later resets.
  for (Slot* slot : AllSlots()) *slot = Slot{};
}

template <class T>
void Databases::AddProblems(std::vector<std::string>& problems) {
  std::lock_guard lock(Mutex());
  // Asked afresh, so that a designer's edit since the last read is what gets checked.
  SlotOf<T>() = Slot{};
  std::string error;
  if (Load<T>(&error)) return;
  if constexpr (std::is_same_v<T, TutorialsDb>) {
    // Every problem of the tutorials at once, each naming its tutorial and step.
    if (auto json = engine::Resources::LoadJson(T::RESOURCE_PATH)) {
      TutorialsDb db;
      engine::JsonReader reader(engine::ReadMode::Strict);
      if (reader.Read(*json, db, "")) {
        for (const auto& problem : db.Problems())
          problems.push_back("resource \"" + std::string(T::RESOURCE_PATH) + "\": " + problem);
        return;
      }
    }
  }
  if constexpr (std::is_same_v<T, InfrastructureDb>) {
    // One line per problem reads better than the single message the engine logs.
    if (auto json = engine::Resources::LoadJson(T::RESOURCE_PATH)) {
      InfrastructureDb db;
      engine::JsonReader reader(engine::ReadMode::Strict);
      if (reader.Read(*json, db, "")) {
        for (const auto& problem : db.Problems())
          problems.push_back("resource \"" + std::string(T::RESOURCE_PATH) + "\": " + problem);
        return;
      }
    }
  }
  // Reached when there is no detailed listing: for the other types, or when the JSON cannot be
  // loaded or read into the database.
  problems.push_back(error);
}

std::vector<std::string> Databases::LoadAll() {
  std::vector<std::string> problems;
  AddProblems<PlayerDb>(problems);
  AddProblems<ItemsResourceDb>(problems);
  AddProblems<InfrastructureDb>(problems);
  AddProblems<ShopDb>(problems);
  AddProblems<StoreShopDb>(problems);
  AddProblems<TutorialsDb>(problems);
  AddProblems<ManagersGraphicsDb>(problems);
  AddProblems<MilestonesDb>(problems);
  if (IsValid<ManagersGraphicsDb>() && IsValid<InfrastructureDb>())
    for (auto& problem : ManagersGraphics().CheckAgainst(Infrastructure()))
      problems.push_back(std::move(problem));
  if (IsValid<MilestonesDb>() && IsValid<InfrastructureDb>() && IsValid<PlayerDb>()) {
    // Kept in a variable, unlike the other checks, because its emptiness decides whether the
    // manager check runs.
    std::vector<std::string> ids = Milestones().CheckAgainst(Infrastructure());
    // Moving the strings out does not shrink the vector, so the emptiness test below still holds.
    for (auto& problem : ids) problems.push_back(std::move(problem));
    // Levels are only worth asking about once every reward names something that exists.
    if (ids.empty())
      for (auto& problem :
           ManagerProgressCheck::Problems(Infrastructure(), Milestones(), Player().StartCoinsCount))
        problems.push_back(std::move(problem));
  }
  if (IsValid<ShopDb>() && IsValid<StoreShopDb>())
    for (const auto& problem : StoreShop().CheckAgainst(Shop()))
      problems.push_back("resource \"" + std::string(StoreShopDb::RESOURCE_PATH) +
                         "\": " + problem);
  return problems;
}

}  // namespace FENK
