#include "game/economy/database/Databases.h"

#include <type_traits>

namespace FENK {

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
  if (IsValid<ShopDb>() && IsValid<StoreShopDb>())
    for (const auto& problem : StoreShop().CheckAgainst(Shop()))
      problems.push_back("resource \"" + std::string(StoreShopDb::RESOURCE_PATH) +
                         "\": " + problem);
  return problems;
}

}  // namespace FENK
