// The advertising controller over a scripted mediation client, and the debug ad screen that
// stands in for one.
#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/services/ads/AdvertiseController.h"
#include "framework/services/ads/DebugAds.h"
#include "support/TestWorld.h"

namespace {

using VARN::AdsPlacement;
using VARN::AdvertiseController;

// A mediation client whose shows play the steps the test gives, through the request's
// callbacks, as a real client reports on an ad.
class ScriptedClient : public VARN::IAdvertiseClient {
 public:
  enum class Step { Reward, Click, Close, Fail };
  std::vector<Step> steps;
  std::vector<VARN::AdsReward> rewards{{"gems", 5}};
  bool available = true;
  std::vector<std::string> shownPlacements;

  void ShowRewardedVideo(VARN::AdsRequest& request) override { Play(request); }
  void LoadRewardedVideo() override {}
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowInterstitialVideo(VARN::AdsRequest& request) override { Play(request); }
  void LoadInterstitialVideo() override {}
  bool IsInterstitialVideoAvailable() const override { return available; }
  void CreateBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  bool IsBannerAdReady() const override { return available; }

 private:
  void Play(VARN::AdsRequest& request) {
    shownPlacements.push_back(request.Placement);
    request.TryOnShowed();
    for (Step step : steps) switch (step) {
        case Step::Reward:
          request.TryOnRewardReceived(rewards);
          break;
        case Step::Click:
          request.TryOnClicked();
          break;
        case Step::Close:
          request.TryOnClosed();
          break;
        case Step::Fail:
          request.TryOnFailed(3);
          break;
      }
  }
};

class AdsTest : public ::testing::Test {
 protected:
  // A controller over the scripted client, outside the debug mode.
  AdvertiseController& WithClient() {
    AdvertiseController::ResetInstance();
    AdvertiseController& ads = AdvertiseController::Instance();
    ads.SetDebugADSEnabled(false);
    auto owned = std::make_unique<ScriptedClient>();
    client = owned.get();
    ads.InitClient(std::move(owned));
    ads.Init();
    return ads;
  }
  static std::function<void(bool)> Into(std::vector<bool>& answers) {
    return [&answers](bool r) { answers.push_back(r); };
  }

  TestWorld world;
  ScriptedClient* client = nullptr;
};

TEST_F(AdsTest, ARewardedVideoReportsTrueOnlyWhenItsRewardCameBeforeItClosed) {
  using Step = ScriptedClient::Step;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<bool> answers;
  } cases[] = {
      {"reward, then closed", {Step::Reward, Step::Click, Step::Close}, {true}},
      {"closed before its reward", {Step::Close}, {false}},
      {"failed to show", {Step::Fail}, {false}},
  };
  AdvertiseController& ads = WithClient();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client->steps = c.steps;
    std::vector<bool> answers;
    ads.ShowRewardedVideo(AdsPlacement::Double_Income, Into(answers));
    EXPECT_EQ(answers, c.answers);
  }
  // A reward belongs to its own show: the next one closed early is not rewarded.
  client->steps = {Step::Reward, Step::Close};
  std::vector<bool> answers;
  ads.ShowRewardedVideo(AdsPlacement::Shop_ADS, Into(answers));
  client->steps = {Step::Close};
  ads.ShowRewardedVideo(AdsPlacement::Shop_ADS, Into(answers));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(client->shownPlacements.back(), "Shop_ADS");
}

TEST_F(AdsTest, EachRewardItemIsAnnouncedInOrderBeforeTheShowCompletes) {
  AdvertiseController& ads = WithClient();
  client->rewards = {{"gems", 5}, {"coins", 20}};
  client->steps = {ScriptedClient::Step::Reward, ScriptedClient::Step::Close};
  std::vector<std::string> heard;
  using Heard = engine::Delegate<const std::string&, int32_t>;
  ads.OnAdsRewardReceived().Add(
      Heard::Make(&heard, &heard, [&heard](const std::string& name, int32_t count) {
        heard.push_back(name + " " + std::to_string(count));
      }));
  ads.ShowRewardedVideo(AdsPlacement::Double_Income,
                        [&heard](bool r) { heard.push_back(r ? "done: true" : "done: false"); });
  EXPECT_EQ(heard, (std::vector<std::string>{"gems 5", "coins 20", "done: true"}));
}

TEST_F(AdsTest, AnInterstitialClosedNormallyIsTrueAndNothingShowsBeforeInitOrWithoutAVideo) {
  AdvertiseController& ads = WithClient();
  std::vector<bool> answers;
  client->steps = {ScriptedClient::Step::Close};
  ads.ShowInterstitialVideo(AdsPlacement::Level_Lose, Into(answers));
  client->available = false;
  ads.ShowInterstitialVideo(AdsPlacement::Level_Lose, Into(answers));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  // No windows here: the "no video" message cannot be shown, and the caller still hears false.
  ads.ShowRewardedVideo(AdsPlacement::Double_Income, Into(answers));
  EXPECT_EQ(answers.back(), false);

  AdvertiseController::ResetInstance();
  AdvertiseController& fresh = AdvertiseController::Instance();
  fresh.SetDebugADSEnabled(false);
  fresh.Start();  // without a client nothing starts
  EXPECT_FALSE(fresh.IsInitialized());
  EXPECT_FALSE(fresh.IsRewardedVideoAvailable());
  answers.clear();
  fresh.ShowRewardedVideo(AdsPlacement::Double_Income, Into(answers));
  fresh.ShowInterstitialVideo(AdsPlacement::Double_Income, Into(answers));
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

// The debug screen as a player uses it: the reward waits until the video has played, is given
// once per show, and the exit button ends the show with what it earned.
TEST_F(AdsTest, TheDebugScreenRewardsOncePerShowAfterTheVideoHasPlayed) {
  engine::UiSystem ui;
  world.engine.AddSystem(&ui);
  // The start-up sequence starts the controller with the other loaded components.
  VARN::Varn::Core()->LoadComponents();
  AdvertiseController& ads = AdvertiseController::Instance();
  ASSERT_TRUE(ads.IsDebugADSEnabled()) << "the desktop's configuration uses the debug screen";
  ASSERT_TRUE(ads.IsInitialized());
  VARN::DebugAds* screen = ads.DebugScreen();
  ASSERT_NE(screen, nullptr);
  world.Step();
  EXPECT_FALSE(screen->IsShown());
  EXPECT_TRUE(screen->Banner() != nullptr && !screen->Banner()->IsActiveSelf());
  int rewards = 0;
  using Heard = engine::Delegate<const std::string&, int32_t>;
  ads.OnAdsRewardReceived().Add(
      Heard::Make(&rewards, &rewards, [&rewards](const std::string& name, int32_t) {
        EXPECT_EQ(name, "Double_Income");
        ++rewards;
      }));
  std::vector<bool> answers;
  ads.ShowRewardedVideo(AdsPlacement::Double_Income, Into(answers));
  ASSERT_TRUE(screen->IsShown());
  screen->rewardButton->Press();
  EXPECT_EQ(rewards, 0) << "the video has not played yet";
  world.engine.SetTimeScale(0.0f);
  world.StepSeconds(screen->videoSeconds + 0.1);  // real time, whatever the game's pace
  world.engine.SetTimeScale(1.0f);
  EXPECT_TRUE(screen->IsRewardUsable());
  screen->rewardButton->Press();
  screen->rewardButton->Press();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(answers.empty()) << "the show ends when the player leaves it";
  screen->exitButton->Press();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(screen->IsShown());

  // Left before the video ended: no reward.
  ads.ShowRewardedVideo(AdsPlacement::Double_Income, Into(answers));
  world.StepSeconds(1);
  screen->rewardButton->Press();
  screen->exitButton->Press();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(rewards, 1);
  world.engine.RemoveSystem(&ui);
}

}  // namespace
