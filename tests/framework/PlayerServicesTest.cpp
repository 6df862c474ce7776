/*
 * Tests the services behind the back key, the settings switches and vibration. Each test builds a
 * TestWorld first, which brings up the framework that Services() reaches through a global, so
 * nothing may be asked of the services before that. A pressed key is acted on in the next
 * world.Step(). A switch goes through the settings controller, takes effect on audio or vibration
 * at once, and reaches the store with a save.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/Vibrator.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/services/audio/AudioManager.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/services/settings/SettingsController.h"
#include "framework/services/settings/SettingsSwitcher.h"
#include "framework/services/vibration/VibrationService.h"
#include "support/TestWorld.h"

namespace {

VARN::VarnService& Services() { return *VARN::Varn::Service(); }

// Notes which escape actions ran, in order. Top takes itself off the stack while it is being run,
// as a closing window does, so the back button must bear a change of its stack during the call;
// Bottom stays until the test removes it.
struct Escapes {
  std::vector<std::string> ran;
  VARN::BackButton* back = nullptr;
  void Top() {
    ran.push_back("top");
    // A second Bind of the same object and method equals the one that was added, which is how the
    // entry is found.
    back->RemoveEscapeAction(VARN::BackButton::Action::Bind(this, &Escapes::Top));
  }
  void Bottom() { ran.push_back("bottom"); }
};

TEST(BackButton, TheKeyRunsOnlyTheTopActionAndTheBottomExitsTheGame) {
  TestWorld world;
  VARN::BackButton& back = *Services().BackButtonService;
  world.PressKey(engine::KeyCode::Escape);
  world.Step();  // nothing on the stack: nothing happens
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  Escapes e{{}, &back};
  // A lambda cannot be compared with another, so the action carries the address of this static as
  // its tag.
  static int exitTag;
  // Added from the bottom up: the exit, then Bottom, then Top. The last one added is the one the
  // key runs.
  back.AddEscapeAction(
      VARN::BackButton::Action::Make(&back, &exitTag, [] { VARN::Varn::ExitGame(); }));
  back.AddEscapeAction(VARN::BackButton::Action::Bind(&e, &Escapes::Bottom));
  back.AddEscapeAction(VARN::BackButton::Action::Bind(&e, &Escapes::Top));
  world.PressKey(engine::KeyCode::Escape);
  world.Step();
  EXPECT_EQ(e.ran, (std::vector<std::string>{"top"})) << "two windows: only the top one closes";
  world.Step();
  EXPECT_EQ(e.ran.size(), 1u) << "the key went down once";
  world.PressKey(engine::KeyCode::Escape);
  world.Step();
  EXPECT_EQ(e.ran, (std::vector<std::string>{"top", "bottom"})) << "an action stays until removed";
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  // With Bottom gone the exit action is on top, and the next press reaches it.
  back.RemoveEscapeAction(VARN::BackButton::Action::Bind(&e, &Escapes::Bottom));
  // Switched but not saved here, so only the exit's own save can bring it to disk.
  Services().Settings->SwitchMusicState();
  world.PressKey(engine::KeyCode::Escape);
  world.Step();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // The exit saved and committed: the player's switch is on disk.
  EXPECT_NE(world.store.CommittedSnapshot().at("settings").find("\"MusicEnabled\":false"),
            std::string::npos);
}

TEST(BackButton, TheKeyDoesNothingWhileAScenesChanges) {
  TestWorld world;
  engine::SceneLoader::RegisterBuilder("BackKeyScene", [](engine::Scene&) {});
  VARN::BackButton& back = *Services().BackButtonService;
  int escapes = 0;
  static int tag;
  back.AddEscapeAction(VARN::BackButton::Action::Make(&escapes, &tag, [&] { ++escapes; }));
  ASSERT_TRUE(VARN::SceneLoaderManager::Instance->LoadScene("BackKeyScene"));
  // The flag is up as soon as LoadScene returns, before any frame has run, so there is no gap in
  // which a press gets through.
  EXPECT_TRUE(back.IsTransition);
  world.PressKey(engine::KeyCode::Escape);
  world.Step();
  EXPECT_EQ(escapes, 0);
  // At most 120 frames, so a transit that never ends fails the next check instead of hanging the
  // test.
  for (int i = 0; i < 120 && back.IsTransition; ++i) world.Step();
  ASSERT_FALSE(back.IsTransition) << "the transit ended";
  EXPECT_EQ(world.engine.ActiveScene().Name(), "BackKeyScene");
  world.PressKey(engine::KeyCode::Escape);
  world.Step();
  // One and not two: the press made during the change was dropped, not kept for later.
  EXPECT_EQ(escapes, 1);
}

// A quick change has no opening animation; the key must come back once its scene is there,
// and a full change right after it must still hold the key until its own transit ends.
TEST(BackButton, TheKeyWorksAgainAfterAQuickChangeAndStillWaitsForTheNextFullOne) {
  TestWorld world;
  engine::SceneLoader::RegisterBuilder("Loader", [](engine::Scene&) {});
  engine::SceneLoader::RegisterBuilder("BackKeyScene", [](engine::Scene&) {});
  VARN::BackButton& back = *Services().BackButtonService;
  int escapes = 0;
  static int tag;
  back.AddEscapeAction(VARN::BackButton::Action::Make(&escapes, &tag, [&] { ++escapes; }));
  auto pressBack = [&] {
    world.PressKey(engine::KeyCode::Escape);
    world.Step();
  };

  ASSERT_TRUE(VARN::SceneLoaderManager::Instance->LoadScene("Loader"));
  pressBack();  // the load has not finished in the frame it started
  for (int i = 0; i < 10; ++i) world.Step();
  ASSERT_EQ(world.engine.ActiveScene().Name(), "Loader");
  pressBack();
  // One also shows that the press right after LoadScene was ignored; had it counted, this would be
  // 2.
  EXPECT_EQ(escapes, 1) << "the key answers in the loader scene";

  ASSERT_TRUE(VARN::SceneLoaderManager::Instance->LoadScene("BackKeyScene"));
  // Five frames are enough for the scene to be swapped but not for the transit to end, which is
  // the moment the next press has to hit.
  for (int i = 0; i < 5; ++i) world.Step();
  EXPECT_EQ(world.engine.ActiveScene().Name(), "BackKeyScene");
  pressBack();
  EXPECT_EQ(escapes, 1) << "the new scene is loaded, but its transit is still on screen";
  for (int i = 0; i < 120 && back.IsTransition; ++i) world.Step();
  pressBack();
  EXPECT_EQ(escapes, 2);
  // The action refers to the local `escapes`, which goes out of scope before `world` does, so it
  // must not stay on the stack.
  back.EscapeActions.clear();
}

TEST(Settings, DefaultsComeFromTheConfigurationAndSwitchesReachTheAudioAndTheStore) {
  // Declared outside the block because it carries the store's content from the first world to the
  // second.
  std::map<std::string, std::string> committed;
  {
    TestWorld world;
    const VARN::ISettings& s = Services().Settings->Model();
    EXPECT_TRUE(s.MusicEnabled());
    EXPECT_TRUE(s.SoundEnabled());
    EXPECT_TRUE(s.VibrationEnabled());
    EXPECT_TRUE(s.NotificationEnabled());
    EXPECT_TRUE(Services().Audio->MusicEnabled());
    // Off, on and off again before a save: the last state is what is written.
    Services().Settings->SwitchMusicState();
    Services().Settings->SwitchMusicState();
    Services().Settings->SwitchMusicState();
    Services().Settings->SwitchSoundState();
    EXPECT_FALSE(Services().Audio->MusicEnabled());
    EXPECT_FALSE(Services().Audio->SoundEnabled());
    // Looks at the source itself as well: the switch must silence what plays, not only change what
    // the manager reports.
    EXPECT_TRUE(Services().Audio->MusicSource()->Mute());
    VARN::Varn::Core()->Save(true, true);
    committed = world.store.CommittedSnapshot();
  }
  // The first world is gone by now, so Services() reaches the services of this one, which start
  // from the saved text.
  TestWorld later(committed, TestWorld::START_TICKS);
  EXPECT_FALSE(Services().Settings->Model().MusicEnabled());
  EXPECT_FALSE(Services().Audio->MusicEnabled()) << "the next start applies the saved switch";
  EXPECT_FALSE(Services().Audio->SoundEnabled());
  EXPECT_TRUE(Services().Settings->Model().VibrationEnabled());
}

TEST(Settings, NotificationsBlockedByThePlatformReadOffWhateverTheSwitchSays) {
  TestWorld world({{"settings", R"({"MusicEnabled": true, "SoundEnabled": true,
      "VibrationEnabled": true, "NotificationEnabled": false})"}},
                  TestWorld::START_TICKS);
  engine::NotificationService::SetBlockedForTest(true);
  VARN::SettingsController& settings = *Services().Settings;
  // While blocked the model reads off, so each switch writes on: the first turns the stored false
  // into true, and the second writes true again instead of going back to false.
  settings.SwitchNotificationState();
  EXPECT_FALSE(settings.Model().NotificationEnabled());
  settings.SwitchNotificationState();
  VARN::Varn::Core()->Save(true, true);
  EXPECT_NE(world.store.CommittedSnapshot().at("settings").find("\"NotificationEnabled\":true"),
            std::string::npos)
      << "a switch writes the negation of what reads, which is off";
  engine::NotificationService::SetBlockedForTest(false);
  // With the block lifted the stored value shows through, so the block itself was never written to
  // the settings.
  EXPECT_TRUE(settings.Model().NotificationEnabled());
}

TEST(Settings, ASwitcherFlipsItsSwitchAndShowsTheStateEachTime) {
  TestWorld world;
  engine::Node* node = world.engine.ActiveScene().CreateNode("Music");
  engine::Node* on = node->CreateChild("On");
  engine::Node* off = node->CreateChild("Off");
  auto* button = node->AddComponent<engine::Button>();
  static int templateTag;
  // Counts the calls of a listener that is on the button before the switcher starts.
  int templateCalls = 0;
  button->onClick.AddListener(
      engine::Delegate<>::Make(&templateCalls, &templateTag, [&] { ++templateCalls; }));
  auto* switcher = node->AddComponent<VARN::Settings::UI::SettingsSwitcher>();
  switcher->_button = button;
  switcher->_on = on;
  switcher->_off = off;
  VARN::SettingsController& settings = *VARN::Varn::Service()->Settings;
  // The switcher gets one function to read the state and one to flip it, so what it shows comes
  // from the settings and not from a copy of its own.
  switcher->SetData([&] { return settings.Model().MusicEnabled(); },
                    [&] { settings.SwitchMusicState(); });
  world.Step();
  EXPECT_TRUE(on->IsActiveSelf());
  EXPECT_FALSE(off->IsActiveSelf());
  // No frame is run between the click and the checks: On and Off must change within the click.
  button->onClick.Invoke();
  EXPECT_FALSE(settings.Model().MusicEnabled());
  EXPECT_FALSE(on->IsActiveSelf());
  EXPECT_TRUE(off->IsActiveSelf());
  button->onClick.Invoke();
  EXPECT_TRUE(settings.Model().MusicEnabled());
  EXPECT_TRUE(on->IsActiveSelf());
  EXPECT_EQ(templateCalls, 0) << "the switcher's listener replaced the earlier run-time ones";
}

// Stands in for the device's motor: `has` says whether there is one, and `calls` keeps the length
// of every vibration in milliseconds.
struct FakeVibrator : engine::Vibrator {
  bool has = true;
  std::vector<int64_t> calls;
  bool HasVibrator() override { return has; }
  void Vibrate(int64_t ms) override { calls.push_back(ms); }
};

TEST(Vibration, VibratesOnlyWithAMotorAndThePlayersPermission) {
  struct Case {
    bool hasMotor, allowed;
    std::vector<int64_t> expected;
  };
  // Short is 50 ms and long is 200 ms. Both reach the motor only when it exists and the player
  // allows it; the other three cases expect no call.
  const Case cases[] = {
      {true, true, {50, 200}}, {true, false, {}}, {false, true, {}}, {false, false, {}}};
  for (const Case& c : cases) {
    TestWorld world;
    FakeVibrator motor;
    motor.has = c.hasMotor;
    engine::Vibrator::SetCurrent(&motor);
    // Vibration is on by default and every case has a new world, so one switch turns it off.
    if (!c.allowed) Services().Settings->SwitchVibrationState();
    Services().Vibration->VibrateShort();
    Services().Vibration->VibrateLong();
    EXPECT_EQ(motor.calls, c.expected) << c.hasMotor << c.allowed;
    // The motor lives for one case only, so the global pointer to it is cleared before it goes.
    engine::Vibrator::SetCurrent(nullptr);
  }
}

TEST(Vibration, ADesktopWithoutAHapticDeviceHasNoVibrator) {
  TestWorld world;
  EXPECT_FALSE(Services().Vibration->HasVibrator());
  Services().Vibration->VibrateLong();  // does nothing, and nothing breaks
}

}  // namespace
