#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/economy/database/InfrastructureDb.h"
#include "game/economy/database/ItemsResourceDb.h"
#include "game/economy/database/PlayerDb.h"
#include "game/economy/managers/ManagersGraphicsDb.h"
#include "game/economy/milestones/MilestonesDb.h"
#include "game/purchase/shop/ShopDb.h"
#include "game/purchase/store/StoreShopDb.h"
#include "game/tutorial/TutorialsDb.h"

namespace FENK {

// The game's data assets, each loaded from its resource path on first use and kept by the
// engine's resources. A missing or invalid asset is logged once (naming the asset, the record
// and the field) and reads as an empty asset, so lookups find nothing instead of misbehaving;
// the boot and the balance tool refuse such content through `LoadAll`.
//   const IncomeObject* well = Databases::Infrastructure().GetIncomeObject("oil_well");
// The references are valid until the resources are cleared; take them afresh on each use.
class Databases {
 public:
  static const PlayerDb& Player() { return Get<PlayerDb>(); }
  static const ItemsResourceDb& ItemsResource() { return Get<ItemsResourceDb>(); }
  static const InfrastructureDb& Infrastructure() { return Get<InfrastructureDb>(); }
  static const ShopDb& Shop() { return Get<ShopDb>(); }
  static const StoreShopDb& StoreShop() { return Get<StoreShopDb>(); }
  static const TutorialsDb& Tutorials() { return Get<TutorialsDb>(); }
  static const ManagersGraphicsDb& ManagersGraphics() { return Get<ManagersGraphicsDb>(); }
  static const MilestonesDb& Milestones() { return Get<MilestonesDb>(); }

  // Any data asset type with a RESOURCE_PATH, a field list and optionally `Validate`.
  template <class T>
  static const T& Get();
  // False when the asset is missing or invalid, so that `Get` gives the empty asset.
  template <class T>
  static bool IsValid() {
    Get<T>();
    return !SlotOf<T>().failed;
  }

  // Loads every asset of the registry and returns what is wrong with them, one line per
  // problem, each beginning with the asset's resource path; empty when all can be used.
  static std::vector<std::string> LoadAll();

  // Forgets the failures remembered so far; for tests that change content under the same root.
  static void Reset();

 private:
  // A failed read is not kept by the engine's resources, so it is remembered here against the
  // JSON it came from: a broken asset is read and reported once, not on every lookup, and is
  // read again once the resource root or the file's parsed text changes.
  struct Slot {
    bool failed = false;
    std::filesystem::path root;
    std::shared_ptr<const engine::Json> json;
  };
  template <class T>
  static Slot& SlotOf() {
    static Slot slot;
    static const bool registered = (AllSlots().push_back(&slot), true);
    (void)registered;
    return slot;
  }
  static std::recursive_mutex& Mutex();
  static std::vector<Slot*>& AllSlots();
  // Reads the asset unless a failure is remembered for its current text; null on failure, with
  // the engine's message in `error` when it was read just now.
  template <class T>
  static const T* Load(std::string* error);
  template <class T>
  static void AddProblems(std::vector<std::string>& problems);
};

template <class T>
const T* Databases::Load(std::string* error) {
  std::lock_guard lock(Mutex());
  Slot& slot = SlotOf<T>();
  if (slot.failed) {
    if (slot.root == engine::Resources::Root() &&
        (slot.json == nullptr || slot.json == engine::Resources::LoadJson(T::RESOURCE_PATH)))
      return nullptr;
    slot.failed = false;
  }
  if (const T* asset = engine::Resources::Load<T>(T::RESOURCE_PATH, error)) return asset;
  slot.failed = true;
  slot.root = engine::Resources::Root();
  // The parsed text is kept by the resources when only the record was wrong; a missing file is
  // not asked again, which would log it twice.
  slot.json = engine::Resources::Exists(T::RESOURCE_PATH)
                  ? engine::Resources::LoadJson(T::RESOURCE_PATH)
                  : nullptr;
  return nullptr;
}

template <class T>
const T& Databases::Get() {
  static const T EMPTY{};
  const T* asset = Load<T>(nullptr);
  return asset ? *asset : EMPTY;
}

}  // namespace FENK
