#include <gtest/gtest.h>

#include <filesystem>

#include "engine/net/NetworkReachability.h"
#include "framework/core/purchase/PurchaseManager.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "tests/game/ShopFixture.h"

using namespace shop_test;

namespace {

// One session of the game with the hub and its purchase controller on the given disk.
struct Session {
  explicit Session(std::map<std::string, std::string> disk = {},
                   int64_t clock = TestWorld::START_TICKS)
      : world(std::move(disk), clock) {
    world.Step();
  }
  VARN::PurchaseManager& Manager() {
    return *static_cast<VARN::PurchaseManager*>(VARN::Varn::Core()->Purchase);
  }
  FENK::ShopLotState Pouch() { return purchase->Model().GetLotStateFull("gems_pouch"); }
  // Buys the bank lot and lets the store answer; the answers the buyer heard.
  std::vector<bool> BuyPouch() {
    std::vector<bool> answers;
    purchase->BuyLot(Pouch(), [&answers](bool r) { answers.push_back(r); });
    world.Step(3);
    return answers;
  }
  int32_t Gems() const { return hub.player->Model().HardCurrency(); }
  size_t BankEntries() {
    auto text = world.store.CommittedSnapshot().count("bank")
                    ? world.store.CommittedSnapshot().at("bank")
                    : std::string(R"({"Lots": []})");
    return engine::Json::parse(text)["Lots"].size();
  }

  TestWorld world;
  economy_test::TestContent content;
  ShopContent shopContent;
  economy_test::Hub hub{world};
  FENK::PurchaseController* purchase = hub.node->AddComponent<FENK::PurchaseController>();
};

class StoreTest : public ::testing::Test {
 protected:
  TestStore store;
};

}  // namespace

TEST_F(StoreTest, PricesFallBackToTheTableUntilTheStoreIsReady) {
  store.sandbox.SetDelay(0);
  Session s;
  // The store registers its products on the hub's first frame and answers a little later.
  EXPECT_EQ(s.Pouch().Data->PriceString, "$4.99");
  EXPECT_EQ(s.Pouch().Data->ProductName, "test.gems_pouch");
  s.world.StepSeconds(1);
  EXPECT_EQ(s.Pouch().Data->PriceString, s.Manager().GetPriceString("test.gems_pouch"));
  EXPECT_NE(s.Pouch().Data->PriceString, "");
  auto bank = s.purchase->Model().GetLotsByLotType(FENK::LotType::Bank);
  ASSERT_EQ(bank.size(), 1u);
  EXPECT_EQ(bank[0].Id, "gems_pouch");
  EXPECT_EQ(s.purchase->Model().GetLotsByLotType(FENK::LotType::Shop).size(), 2u);
}

TEST_F(StoreTest, ACompletedPurchaseGrantsOnceRecordsItAndIsOnDiskAtOnce) {
  Session s;
  s.world.StepSeconds(1);
  const int32_t gems = s.Gems();
  EXPECT_EQ(s.BuyPouch(), std::vector<bool>{true});
  EXPECT_EQ(s.Gems(), gems + 500);
  EXPECT_EQ(s.BankEntries(), 1u) << "the grant is committed without waiting for a save";
  EXPECT_EQ(s.purchase->Model().GetLotStateLight("gems_pouch").PurchasesPerDay, 1);
  EXPECT_TRUE(s.Manager().Pending().empty());
  EXPECT_TRUE(store.sandbox.Unfinished().empty()) << "finished once the grant was on disk";
}

TEST_F(StoreTest, FailedAndCancelledPurchasesGrantNothingAndAnswerFalse) {
  for (auto outcome :
       {engine::SandboxStore::Outcome::Fail, engine::SandboxStore::Outcome::Cancel}) {
    store.sandbox.SetOutcome(outcome);
    Session s;
    s.world.StepSeconds(1);
    const int32_t gems = s.Gems();
    EXPECT_EQ(s.BuyPouch(), std::vector<bool>{false});
    EXPECT_EQ(s.Gems(), gems);
    EXPECT_EQ(s.BankEntries(), 0u);
    EXPECT_EQ(s.purchase->Model().GetLotStateLight("gems_pouch").PurchasesPerDay, 0);
  }
}

TEST_F(StoreTest, AStoreAnswerForAnUnknownProductOrASecondSuccessGrantsNothingMore) {
  Session s;
  s.world.StepSeconds(1);
  const int32_t gems = s.Gems();
  // A product the game did not ask for.
  store.sandbox.onPurchased({"t-foreign", "other.product"});
  EXPECT_EQ(s.Gems(), gems);
  EXPECT_EQ(s.BankEntries(), 0u);
  // The same transaction delivered twice.
  store.sandbox.onPurchased({"t-1", "test.gems_pouch"});
  store.sandbox.onPurchased({"t-1", "test.gems_pouch"});
  s.world.Step();
  EXPECT_EQ(s.Gems(), gems + 500);
  EXPECT_EQ(s.BankEntries(), 1u);
}

TEST_F(StoreTest, APurchaseCompletedWhileNoHubListensIsGrantedAtTheNextHubStart) {
  std::map<std::string, std::string> disk;
  {
    TestWorld world;  // the framework only: no hub scene, no store model
    world.StepSeconds(1);
    store.sandbox.Initialize({"test.gems_pouch"});
    world.StepSeconds(1);
    store.sandbox.onPurchased({"t-away", "test.gems_pouch"});
    world.Step();
    disk = world.store.CommittedSnapshot();
  }
  Session s(disk);
  EXPECT_EQ(s.Gems(), 5 + 500);
  EXPECT_EQ(s.BankEntries(), 1u);
}

// The process dies after the store reported success and before the reward was granted: the
// next start grants it, once, also when the store then delivers the same transaction again.
TEST_F(StoreTest, AKillBetweenTheStoresSuccessAndTheGrantStillGrantsOnceAtTheNextStart) {
  auto dir = std::filesystem::temp_directory_path() / "fuelhub-store-kill-test";
  std::filesystem::remove_all(dir);
  std::map<std::string, std::string> diskAtKill;
  {
    engine::SandboxStore phoneStore;
    phoneStore.SetDelay(0);
    phoneStore.SetTransactionsFile(dir / "sandbox.json");
    engine::StorePurchasing::SetCurrent(&phoneStore);
    Session s;
    s.world.StepSeconds(1);
    // Runs before the store model's handler: what is on disk at this instant is all that a
    // kill would leave.
    struct Killer {
      Session* s;
      std::map<std::string, std::string>* disk;
      std::filesystem::path dir;
      void OnSuccess(const VARN::PurchaseRecord&) {
        *disk = s->world.store.CommittedSnapshot();
        std::filesystem::copy_file(dir / "sandbox.json", dir / "sandbox-at-kill.json");
      }
    } killer{&s, &diskAtKill, dir};
    s.Manager().OnPurchaseSuccess.Remove(&s.purchase->Mediator().Store(),
                                         &FENK::MStoreShop::OnPurchaseSuccess);
    s.Manager().OnPurchaseSuccess.Add(&killer, &Killer::OnSuccess);
    s.BuyPouch();
    s.Manager().OnPurchaseSuccess.Remove(&killer, &Killer::OnSuccess);
    ASSERT_FALSE(diskAtKill.empty());
  }
  // The next start: a new process, the store file as the phone kept it.
  engine::SandboxStore phoneStore;
  phoneStore.SetDelay(0);
  phoneStore.SetTransactionsFile(dir / "sandbox-at-kill.json");
  ASSERT_EQ(phoneStore.Unfinished().size(), 1u);
  engine::StorePurchasing::SetCurrent(&phoneStore);
  std::map<std::string, std::string> after;
  {
    Session s(diskAtKill);
    s.world.StepSeconds(2);  // the store comes up and delivers the transaction again
    EXPECT_EQ(s.Gems(), 5 + 500);
    EXPECT_EQ(s.BankEntries(), 1u);
    EXPECT_TRUE(phoneStore.Unfinished().empty());
    after = s.world.store.CommittedSnapshot();
  }
  Session third(after);
  third.world.StepSeconds(2);
  EXPECT_EQ(third.Gems(), 5 + 500);
  engine::StorePurchasing::SetCurrent(&store.sandbox);
  std::filesystem::remove_all(dir);
}

TEST_F(StoreTest, AnUnreadableBankRecordStartsFreshAndKeepsTheText) {
  Session s(std::map<std::string, std::string>{{"bank", "[1, 2"}});
  EXPECT_TRUE(s.purchase->Mediator().Store().Purchases().empty());
  EXPECT_EQ(s.world.store.GetString("bank.corrupt").value_or(""), "[1, 2");
}

TEST_F(StoreTest, OfflineTheStoreIsNotAskedAndTheBuyerHearsFalse) {
  engine::net::NetworkReachability::SetSource([] { return 0; });
  Session s;
  s.world.StepSeconds(2);  // the network state follows on the next custom tick
  const int32_t gems = s.Gems();
  EXPECT_EQ(s.BuyPouch(), std::vector<bool>{false});
  EXPECT_EQ(s.Gems(), gems);
  EXPECT_TRUE(store.sandbox.Unfinished().empty());
  EXPECT_EQ(s.purchase->Model().GetLotStateLight("gems_pouch").PurchasesPerDay, 0);
}
