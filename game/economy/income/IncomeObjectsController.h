#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/BigInteger.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/economy/income/IIncomeObjects.h"

namespace FENK {

class IncomeObjectsModel;

// The hub's owner of the income objects, entered as Game::IncomeObjects when it awakes. It pays
// each production cycle for the map nodes and settles offline income once before its first
// frame and whenever the game regains focus.
class IncomeObjectsController : public VARN::VARNBehaviour {
 public:
  static constexpr const char* UPGRADE_OBJECT_WINDOW = "UpgradeObjectWindow";
  static constexpr const char* OBJECTS_INCOME_WINDOW = "ObjectsIncomeWindow";
  static constexpr int64_t TICKS_PER_MINUTE = 60 * 10'000'000LL;

  IncomeObjectsController();
  ~IncomeObjectsController() override;
  std::string TypeName() const override { return "IncomeObjectsController"; }

  const IIncomeObjects& Model() const;
  // The model itself, for the owners of scene content that must change it (tests, debug tools).
  IncomeObjectsModel& MutableModel() { return *_incomeObjectsModel; }
  bool Upgrade(const std::string& id);
  bool UpgradeSpeed(const std::string& id);

  // `onComplete` runs when the window has closed. False when windows cannot be shown.
  bool ShowIncomeObjectWindow(const std::string& incomeObjectId, std::function<void()> onComplete);
  bool ShowIncomeObjectsWindow();

  // One production cycle's income, fixed point; 0 for an object without entry or record.
  engine::BigInteger GetIncomeObject(const std::string& id) const;
  // Credits one cycle's income as soft currency and returns it (0 when nothing was credited).
  engine::BigInteger EnrollIncomeObject(const std::string& id);
  // Per-minute income of one object; `withBoost` counts a running doubled income.
  engine::BigInteger GeIncomeObjectPerMinute(const std::string& id, bool withBoost) const;
  // Per-minute income of all built objects together.
  engine::BigInteger GeIncomeObjectsPerMinute(bool withBoost) const;
  // Pays the whole minutes since the stamp, up to the cap, at the current per-minute income,
  // and stamps now; returns what was paid. Without a player the stamp stays, so nothing is lost.
  engine::BigInteger SetOfflineIncome();

  // What the last settlement that paid anything paid, for the welcome-back window.
  struct OfflineIncome {
    int64_t awaySeconds = 0;  // the whole time away, past the cap too
    int32_t capMinutes = 0;
    bool capReached = false;
    engine::BigInteger amount;
  };
  const std::optional<OfflineIncome>& LastOfflineIncome() const { return _lastOfflineIncome; }
  // Raised after a settlement paid something.
  engine::Event<> OnOfflineIncomePaid;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnFocusRecieve();
  void OnFocusLost();

  std::unique_ptr<IncomeObjectsModel> _incomeObjectsModel;
  bool _focusSubscribed = false;
  bool _capHooked = false;
  std::optional<OfflineIncome> _lastOfflineIncome;
};

}  // namespace FENK
