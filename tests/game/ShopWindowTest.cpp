// The shop window as the player uses it: opened from the purchase controller over the window
// hubs, lots bought through their cards' price buttons, and the store's answers shown as
// system messages.
#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsComponents.h"
#include "framework/windows/WindowsManager.h"
#include "game/GameComponents.h"
#include "game/windows/ShopCard.h"
#include "game/windows/ShopWindow.h"
#include "tests/game/ShopFixture.h"

using namespace shop_test;

namespace {

class ShopWindowTest : public ::testing::Test {
 public:
  ShopWindowTest() {
    RegisterGameComponents();
    world.engine.AddSystem(&ui);
    ui.SetScreenSize(glm::ivec2(1080, 1920));
    engine::Node* windows = world.engine.ActiveScene().CreateNode("Windows");
    windows->SetTag(VARN::WindowsManager::MANAGER_TAG);
    // Added here and not in the member's initialiser, so that the ui system and the tagged windows
    // node exist before the controller does.
    purchase = hub.node->AddComponent<FENK::PurchaseController>();
    world.Step();
    world.StepSeconds(1);  // the store knows its products
  }
  // The engine was given the address of ui, which is destroyed before world because it is declared
  // later. Removing it here keeps the engine from holding a pointer to a dead system.
  ~ShopWindowTest() override { world.engine.RemoveSystem(&ui); }

  // Searches the scene on each call and also returns null for a node already marked destroyed, so
  // a null result is how the tests see that the shop has closed.
  FENK::ShopWindow* Window() {
    engine::Node* node = world.engine.ActiveScene().Root()->FindInSubtree("ShopWindow");
    return node != nullptr && !node->IsDestroyed() ? node->GetComponent<FENK::ShopWindow>()
                                                   : nullptr;
  }
  std::string TopWindow() const { return VARN::Varn::Service()->Windows->NameShowedWindow(); }
  FENK::ShopWindow& Open() {
    purchase->ShowShopWindow();
    world.StepSeconds(0.6);
    EXPECT_NE(Window(), nullptr);
    return *Window();
  }
  // The shop must be open: the card is looked up in the current window. A card reference must not
  // be kept across closing and reopening.
  FENK::ShopCard& Card(const std::string& lot) {
    FENK::ShopCard* card = Window()->Card(lot);
    EXPECT_NE(card, nullptr) << lot;
    return *card;
  }
  // Presses the button directly, even when it is not interactable, then runs one frame. That is
  // enough for a currency lot; a bank lot also has to wait for the store's answer.
  void Tap(const std::string& lot) {
    Card(lot).priceButton->Press();
    world.Step();
  }
  int32_t Gems() const { return hub.player->Model().HardCurrency(); }
  int32_t Coins() const { return hub.player->Model().Coins(); }
  // Returns an empty string for a hidden label whatever text it still holds, so comparing with ""
  // checks what the player sees.
  std::string Text(const engine::Ref<VARN::LocaleLoader>& loader) const {
    auto* text = loader->GetNode()->GetComponent<engine::Text>();
    return loader->GetNode()->IsActiveInHierarchy() && text ? text->text : "";
  }

  TestStore store;
  TestWorld world;
  economy_test::TestContent content;
  ShopContent shopContent;
  economy_test::Hub hub{world};
  engine::UiSystem ui;
  FENK::PurchaseController* purchase = nullptr;
};

TEST_F(ShopWindowTest, ListsEveryBlockAsASectionWithItsLotsInTableOrder) {
  FENK::ShopWindow& window = Open();
  std::vector<std::string> lots;
  for (auto* card : window.Cards()) lots.push_back(card->LotId());
  EXPECT_EQ(lots, (std::vector<std::string>{"coins_small", "coins_bulk", "gems_pouch"}));
  for (const char* block : {"Section_coins", "Section_gems"})
    EXPECT_NE(window.GetNode()->FindInSubtree(block), nullptr) << block;
  EXPECT_TRUE(purchase->Mediator().Showed());
  // A lot without its own picture shows its first reward's; a bank lot shows the store's price.
  EXPECT_EQ(Card("coins_small").icon->sprite, "Sprites/Icons/Coin");
  // The price comes from the sandbox and not from the table's "$4.99", because the fixture has
  // already given the store time to load its products.
  EXPECT_EQ(Card("gems_pouch").priceText->text, store.sandbox.PriceText("test.gems_pouch"));
  EXPECT_FALSE(Card("gems_pouch").priceIcon->GetNode()->IsActiveSelf());
}

TEST_F(ShopWindowTest, BuyingACurrencyLotPaysGrantsAndShowsTheRaisedPriceAndWhatIsLeft) {
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::HardCurrency, 200 - Gems()));
  Open();
  // The same card is read after every purchase, so the window has to update its cards in place and
  // not build new ones.
  FENK::ShopCard& card = Card("coins_small");
  EXPECT_EQ(card.priceText->text, "50");
  EXPECT_EQ(Text(card.limit), "3 left today");
  EXPECT_EQ(Text(card.next), "Next: 60");
  const int32_t coins = Coins();
  Tap("coins_small");
  EXPECT_EQ(Gems(), 150);
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(card.priceText->text, "60");
  EXPECT_EQ(Text(card.limit), "2 left today");
  EXPECT_EQ(Text(card.next), "Next: 70");
  Tap("coins_small");
  Tap("coins_small");
  EXPECT_EQ(Gems(), 20) << "50 + 60 + 70";
  EXPECT_TRUE(card.soldOut->IsActiveSelf());
  EXPECT_EQ(Text(card.limit), "Sold out");
  EXPECT_FALSE(card.priceButton->interactable);
  // The unlimited lot keeps its price and has no count; it is still affordable.
  EXPECT_EQ(Text(Card("coins_bulk").limit), "");
  EXPECT_EQ(Text(Card("coins_bulk").next), "");
  // The player has 20 gems left and this lot costs 5.
  EXPECT_TRUE(Card("coins_bulk").priceButton->interactable);
}

// With 30 gems the price of 50 is out of reach. The tap goes through Press all the same, so this
// also proves that a grey button does not buy.
TEST_F(ShopWindowTest, ALotThePlayerCannotPayForIsGreyAndATapSpendsNothing) {
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::HardCurrency, 30 - Gems()));
  Open();
  FENK::ShopCard& card = Card("coins_small");
  EXPECT_FALSE(card.Shown().affordable);
  EXPECT_FALSE(card.priceButton->interactable);
  const int32_t coins = Coins();
  Tap("coins_small");
  EXPECT_EQ(Gems(), 30);
  EXPECT_EQ(Coins(), coins);
  // Gems from elsewhere make it affordable while the shop stays open.
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::HardCurrency, 20));
  // 30 + 20 is exactly the price, and having just enough counts as affordable. The frame lets the
  // open card follow the new balance.
  world.Step();
  EXPECT_TRUE(card.priceButton->interactable);
}

TEST_F(ShopWindowTest, AStorePurchaseWaitsForTheStoreThenGrants) {
  // The fixture's delay of 0 would answer on the next frame. With 0.3 seconds the waiting state
  // outlasts the single frame in Tap, and the 0.5 seconds below are enough for the answer.
  store.sandbox.SetDelay(0.3);
  Open();
  const int32_t gems = Gems();
  Tap("gems_pouch");
  FENK::ShopCard& card = Card("gems_pouch");
  EXPECT_EQ(card.priceText->text, FENK::ShopCard::WAITING_TEXT);
  EXPECT_FALSE(card.priceButton->interactable) << "one store purchase at a time";
  world.StepSeconds(0.5);
  EXPECT_EQ(Gems(), gems + 500);
  EXPECT_NE(card.priceText->text, FENK::ShopCard::WAITING_TEXT);
  EXPECT_TRUE(card.priceButton->interactable);
  EXPECT_EQ(TopWindow(), "ShopWindow") << "no message after a success";
}

// The store's refusals reach the player as system messages over the shop; nothing is charged.
TEST_F(ShopWindowTest, AFailedOrOfflineStorePurchaseShowsItsMessageAndChargesNothing) {
  struct Case {
    const char* name;
    // Takes the fixture as a parameter, which is why the fixture's members are public: a test's
    // own class cannot reach protected members through a reference to its base.
    std::function<void(ShopWindowTest&)> prepare;
    const char* message;
  } cases[] = {
      {"failed",
       [](ShopWindowTest& t) { t.store.sandbox.SetOutcome(engine::SandboxStore::Outcome::Fail); },
       "purchasefailed"},
      {"offline",
       [](ShopWindowTest& t) {
         engine::net::NetworkReachability::SetSource([] { return 0; });
         // The game notices a changed network only after some time, so the offline state needs
         // these seconds to arrive before the purchase.
         t.world.StepSeconds(2);
       },
       "noconnection"},
  };
  // Each round leaves the scene as it found it: the message is dismissed, the shop closed, and the
  // network and the store's outcome restored. Otherwise the second case would start with the first
  // one's failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(*this);
    Open();
    const int32_t gems = Gems();
    Tap("gems_pouch");
    world.StepSeconds(1);
    EXPECT_EQ(Gems(), gems);
    ASSERT_EQ(TopWindow(), "SystemWindow");
    auto* message = world.engine.ActiveScene().Root()->FindInSubtree("SystemWindow");
    ASSERT_NE(message, nullptr);
    auto* system = message->GetComponent<VARN::SystemWindow>();
    ASSERT_NE(system->Info(), nullptr);
    // The message's type tells the two refusals apart; the unchanged balance alone would not.
    EXPECT_EQ(system->Info()->Type, c.message);
    EXPECT_TRUE(Card("gems_pouch").priceButton->interactable) << "the card waits no more";
    EXPECT_EQ(purchase->Model().GetLotStateLight("gems_pouch").PurchasesPerDay, 0);
    system->button->Press();
    world.StepSeconds(1.2);  // the message closes, then the shop shows again
    EXPECT_EQ(TopWindow(), "ShopWindow");
    VARN::Varn::Service()->BackButtonService->Escape();
    world.StepSeconds(0.6);
    EXPECT_EQ(Window(), nullptr);
    engine::net::NetworkReachability::SetSource([] { return 2; });
    store.sandbox.SetOutcome(engine::SandboxStore::Outcome::Success);
    // Gives the game time to notice that it is online again before the next round.
    world.StepSeconds(2);
  }
}

TEST_F(ShopWindowTest, ClosingClearsTheOpenFlagAndOpeningNextDayOffersASoldOutLotAgain) {
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::HardCurrency, 500));
  Open();
  // Pays 50 + 60 + 70 = 180 of the 500 gems added above and uses up the day's three purchases.
  for (int i = 0; i < 3; ++i) Tap("coins_small");
  EXPECT_TRUE(Card("coins_small").soldOut->IsActiveSelf());
  VARN::Varn::Service()->BackButtonService->Escape();
  world.StepSeconds(0.6);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(purchase->Mediator().Showed());
  // Past midnight, before the minute's refresh: opening the shop refreshes first.
  world.clock.AdvanceSeconds(24 * 3600);
  Open();
  // The card is fetched again because the earlier window is gone. The day's count has cleared, but
  // three purchases still count for the price: 50 + 3 * 10 = 80.
  EXPECT_FALSE(Card("coins_small").soldOut->IsActiveSelf());
  EXPECT_EQ(Text(Card("coins_small").limit), "3 left today");
  EXPECT_EQ(Card("coins_small").priceText->text, "80") << "the price period runs a week";
}

}  // namespace
