// What the player hears on the shipped map: the hub's music, and a sound for each purchase,
// level, reward and landed barrel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneLoader.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/services/audio/AudioManager.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/income/IncomeObjectsModel.h"
#include "game/economy/player/PlayerController.h"
#include "game/economy/transport/TransportController.h"
#include "game/hub/HubFixture.h"
#include "game/hub/stations/IncomeObjectNode.h"
#include "game/hub/stations/PurchaseAnchor.h"
#include "support/TestWorld.h"

namespace {

// The dummy audio driver plays in real time; each check looks right after the cause, while
// the short sound still plays.
class HubSoundsTest : public ::testing::Test {
 protected:
  // The order matters: the component names must be registered and the databases reset before the
  // Map scene is loaded, since the scene makes its components by name. A failed ASSERT here keeps
  // the test body from running, so the tests can use the world without checking it again.
  void SetUp() override {
    ASSERT_TRUE(engine::AudioDevice::Open(true));
    engine::AudioClip::ClearCache();
    FENK::Databases::Reset();
    hub_test::RegisterComponents();
    world = std::make_unique<TestWorld>();
    ASSERT_TRUE(world->engine.Scenes().LoadScene("Map"));
    world->Step(2);
  }
  // Undoes SetUp from the inside out: the world goes first, while the databases, the clips and the
  // audio device that its objects may use are still there, and the device closes last.
  void TearDown() override {
    world.reset();
    FENK::Databases::Reset();
    engine::AudioClip::ClearCache();
    engine::AudioDevice::Close();
  }
  VARN::AudioManager& A() { return *VARN::Varn::Service()->Audio; }
  // Looks for the exact clip path among the sound sources. A source counts only while it is
  // playing, so a clip that has been stopped does not match.
  bool Playing(const std::string& clip) {
    for (auto& s : A().SoundSources())
      if (s->IsPlaying() && s->ClipName() == clip) return true;
    return false;
  }
  // Silences what the previous step started. Without it the speed level would pass on the sound of
  // the income level just before it, as both expect the Upgrade clip.
  void Quiet() {
    for (auto& s : A().SoundSources()) s->Stop();
  }
  std::unique_ptr<TestWorld> world;
};

TEST_F(HubSoundsTest, TheHubPlaysItsTrackAndEachPurchaseAndRewardSounds) {
  ASSERT_NE(A().MusicSource(), nullptr);
  EXPECT_TRUE(A().MusicSource()->IsPlaying());
  EXPECT_EQ(A().MusicSource()->ClipName(), "Audio/Music/Hub");

  FENK::Hub::IncomeObjectNode* well = nullptr;
  for (auto* node : world->engine.ActiveScene().FindComponents<FENK::Hub::IncomeObjectNode>(true))
    if (node->incomeObjectId == "oil_well") well = node;
  ASSERT_NE(well, nullptr);
  well->purchaseButton->GetComponent<FENK::Hub::PurchaseAnchor>()->Press();
  // Checked before the sound, so that a purchase that did not go through is not reported as a
  // missing sound.
  ASSERT_TRUE(Game::IncomeObjects->Model().IsBuilt("oil_well"));
  EXPECT_TRUE(Playing("Audio/Sounds/Purchase")) << "a building bought";

  ASSERT_TRUE(
      Game::Player->ChangeItemCount(VARN::GameItem::SoftCurrency, engine::BigInteger(1'000'000)));
  struct Case {
    const char* what;
    std::function<void()> buy;
    const char* clip;
  };
  // The cases run in this order on one world, and the order is part of the test: the same call on
  // tanker_truck first hires the line and then raises its level, with a different clip each time.
  const Case cases[] = {
      {"an income level", [] { Game::IncomeObjects->Upgrade("oil_well"); }, "Audio/Sounds/Upgrade"},
      {"a speed level", [] { Game::IncomeObjects->UpgradeSpeed("oil_well"); },
       "Audio/Sounds/Upgrade"},
      {"a truck line hired", [] { Game::Transport->Upgrade("tanker_truck"); },
       "Audio/Sounds/Purchase"},
      {"a truck line's level", [] { Game::Transport->Upgrade("tanker_truck"); },
       "Audio/Sounds/Upgrade"},
      {"coins received", [] { Game::Player->ChangeItemCount(VARN::GameItem::Coin, int32_t{5}); },
       "Audio/Sounds/Coins"},
  };
  for (const Case& c : cases) {
    Quiet();
    c.buy();
    EXPECT_TRUE(Playing(c.clip)) << c.what;
  }
  Quiet();
  // The coins case has just played this clip, so the sources are stopped first and only the spend
  // could start it again.
  Game::Player->ChangeItemCount(VARN::GameItem::Coin, int32_t{-5});
  EXPECT_FALSE(Playing("Audio/Sounds/Coins")) << "spending coins is not a reward";

  // The well's first barrel lands in the yard.
  bool landed = false;
  // Gives the barrel at most 480 steps and looks after each one, because the clip is short and
  // could be over by the end of a longer wait.
  for (int frame = 0; frame < 8 * 60 && !landed; ++frame) {
    world->Step();
    landed = Playing("Audio/Sounds/BarrelLanding");
  }
  EXPECT_TRUE(landed);
}

}  // namespace
