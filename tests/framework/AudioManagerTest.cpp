#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneLoader.h"
#include "engine/serialize/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/services/audio/AudioDB.h"
#include "framework/services/audio/AudioManager.h"
#include "framework/services/audio/ButtonSound.h"
#include "framework/services/audio/SceneMusic.h"
#include "framework/services/settings/SettingsController.h"
#include "framework/windows/components/OverrideButtonAnimation.h"
#include "support/TestWorld.h"
#include "tests/framework/LogLines.h"

namespace {

// The game's sounds through the dummy audio driver, which plays in real time: every sound a
// test needs to hold a channel is looped, so nothing depends on how fast the test runs.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::AudioDevice::Open(true));
    world = std::make_unique<TestWorld>();
    engine::AudioClip::ClearCache();
  }
  void TearDown() override {
    world.reset();
    engine::AudioClip::ClearCache();
    engine::AudioDevice::Close();
  }
  VARN::AudioManager& A() { return *VARN::Varn::Service()->Audio; }
  int Playing(const std::string& clip = "") {
    int n = 0;
    for (auto& s : A().SoundSources())
      n += s->IsPlaying() && (clip.empty() || s->ClipName() == clip);
    return n;
  }
  std::unique_ptr<TestWorld> world;
};

TEST_F(Audio, EightChannelsTheNinthSoundIsDroppedAndAFreedChannelIsReused) {
  LogLines log;
  for (int i = 0; i < 8; ++i) A().PlaySound("level_up", true, true);
  EXPECT_EQ(Playing(), 8);
  A().PlaySound("coins", true);
  EXPECT_EQ(Playing("Audio/Sounds/Coins"), 0) << "dropped";
  EXPECT_EQ(log.Count("All channels busy: sound coins!"), 1);
  A().SoundSources()[3]->Stop();
  A().PlaySound("coins", true);
  EXPECT_EQ(Playing("Audio/Sounds/Coins"), 1) << "the freed channel takes it";
  EXPECT_EQ(A().SoundSources()[3]->ClipName(), "Audio/Sounds/Coins");
  A().StopSound("level_up");
  EXPECT_EQ(Playing(), 1) << "every channel of the sound stops; the others play on";
  EXPECT_EQ(A().SoundSources()[0]->Clip(), nullptr);
}

TEST_F(Audio, TheSameSoundPlaysOnceAtATimeUnlessAskedOtherwise) {
  A().PlaySound("tap", true);
  A().PlaySound("tap", true);
  EXPECT_EQ(Playing(), 1);
  A().PlaySound("tap", true, true);
  EXPECT_EQ(Playing(), 2);
}

TEST_F(Audio, ADelayedSoundChecksTheSwitchWhenItIsDue) {
  VARN::SettingsController& settings = *VARN::Varn::Service()->Settings;
  A().PlaySound("purchase", true, false, 0.5f);
  settings.SwitchSoundState();  // off before it is due
  world->StepSeconds(1.0);
  EXPECT_EQ(Playing(), 0);
  A().PlaySound("purchase", true, false, 0.5f);
  settings.SwitchSoundState();  // on again before it is due
  world->StepSeconds(0.3);
  EXPECT_EQ(Playing(), 0) << "not yet";
  world->StepSeconds(0.4);
  EXPECT_EQ(Playing(), 1);
  settings.SwitchSoundState();
  EXPECT_TRUE(A().SoundSources()[0]->Mute()) << "switching off mutes what plays";
}

TEST_F(Audio, TracksCrossFadeAndAMutedTrackStaysMutedThroughAChange) {
  A().PlayMusic("loader");
  engine::AudioSource* first = A().MusicSource();
  ASSERT_TRUE(first->IsPlaying());
  EXPECT_EQ(first->ClipName(), "Audio/Music/Loader");
  VARN::Varn::Service()->Settings->SwitchMusicState();  // music off
  A().PlayMusic("hub");
  engine::AudioSource* second = A().MusicSource();
  ASSERT_NE(second, first);
  EXPECT_TRUE(second->Mute());
  EXPECT_TRUE(first->Mute());
  world->StepSeconds(0.5);
  EXPECT_GT(first->Volume(), 0.2f);
  EXPECT_LT(first->Volume(), 0.8f);
  EXPECT_NEAR(first->Volume() + second->Volume(), 1.0f, 0.1f);
  world->StepSeconds(0.6);
  EXPECT_FLOAT_EQ(second->Volume(), 1.0f);
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(second->Mute());
  EXPECT_EQ(VARN::Varn::_varn->GetComponents<engine::AudioSource>().size(), 1u + 8u)
      << "the old track's source is gone";

  // A faded stop keeps the track running silently; the next track cross-fades from it.
  VARN::Varn::Service()->Settings->SwitchMusicState();
  A().StopMusic(true);
  world->StepSeconds(1.1);
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_FLOAT_EQ(second->Volume(), 0.0f);
  A().PlayMusic("loader");
  EXPECT_NE(A().MusicSource(), second);
  EXPECT_FALSE(A().MusicSource()->Mute());
  world->StepSeconds(1.1);
  EXPECT_FLOAT_EQ(A().MusicSource()->Volume(), 1.0f);
  A().StopMusic(false);
  EXPECT_FALSE(A().MusicSource()->IsPlaying());
}

TEST_F(Audio, AMissingOrBrokenClipIsReportedOnceAndTheGameGoesOn) {
  auto db = std::make_shared<VARN::AudioDB>();
  db->_soundClips = {{"gone", "Audio/Sounds/NotThere"},
                     {"broken", "Fonts/DejaVu-LICENSE.txt"},
                     {"outside", "../secrets.wav"},
                     {"tap", "Audio/Sounds/Tap"}};
  db->_musicClips = {{"gone", "Audio/Music/NotThere"}};
  engine::Resources::Provide<VARN::AudioDB>(VARN::AudioDB::RESOURCE_PATH, db);
  LogLines log;
  for (int i = 0; i < 3; ++i) {
    A().PlaySound("gone");
    A().PlaySound("broken");
    A().PlaySound("outside");
    A().PlaySound("unlisted");
    A().PlayMusic("gone");
    world->Step();
  }
  EXPECT_EQ(Playing(), 0);
  EXPECT_FALSE(A().MusicSource()->IsPlaying());
  EXPECT_EQ(log.Count("Audio/Sounds/NotThere"), 1);
  EXPECT_EQ(log.Count("Fonts/DejaVu-LICENSE.txt"), 1);
  EXPECT_EQ(log.Count("../secrets.wav"), 1);
  EXPECT_EQ(log.Count("Audio/Music/NotThere"), 1);
  EXPECT_EQ(log.Count("unlisted"), 0) << "an unlisted key is silent without a message";
  A().PlaySound("tap", true);
  EXPECT_EQ(Playing(), 1);
}

TEST_F(Audio, AScenesMusicStartsWithItAndGoesOnThroughAReloadOfTheSameTrack) {
  for (const char* name : {"HubA", "HubB"})
    engine::SceneLoader::RegisterBuilder(name, [](engine::Scene& scene) {
      scene.CreateNode("Music")->AddComponent<VARN::SceneMusic>()->musicKey = "hub";
    });
  ASSERT_TRUE(world->engine.Scenes().LoadScene("HubA"));
  world->StepSeconds(0.2);
  engine::AudioSource* music = A().MusicSource();
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->ClipName(), "Audio/Music/Hub");
  ASSERT_TRUE(world->engine.Scenes().LoadScene("HubB"));
  world->StepSeconds(0.2);
  EXPECT_EQ(A().MusicSource(), music) << "the same track is not started again";
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

TEST_F(Audio, EveryClipOfTheGameDecodes) {
  const VARN::AudioDB* db = A().GetAudioDB();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->_musicClips.size(), 2u);
  EXPECT_GE(db->_soundClips.size(), 9u);
  for (const auto& e : db->_musicClips) {
    auto clip = db->GetMusic(e.Key);
    ASSERT_NE(clip, nullptr) << e.Key;
    EXPECT_GT(clip->Length(), 15.0f) << e.Key;
  }
  for (const auto& e : db->_soundClips) {
    auto clip = db->GetSound(e.Key);
    ASSERT_NE(clip, nullptr) << e.Key;
    EXPECT_GT(clip->Length(), 0.05f) << e.Key;
    EXPECT_LT(clip->Length(), 2.0f) << e.Key;
  }
}

// The player hears every window open and close, whoever shows it, and every tap of a button
// that carries the project's sound: the refusal sound on one that cannot be used now.
TEST_F(Audio, WindowsAndButtonsSoundWhenThePlayerUsesThem) {
  VARN::Triggers::Process(VARN::Trigger::WindowShowStarted, VARN::TriggerGroup::View, "Any");
  EXPECT_EQ(Playing("Audio/Sounds/WindowOpen"), 1);
  VARN::Triggers::Process(VARN::Trigger::WindowCloseStarted, VARN::TriggerGroup::View, "Any");
  EXPECT_EQ(Playing("Audio/Sounds/WindowClose"), 1);

  engine::Node* node = world->engine.ActiveScene().CreateNode("Button");
  auto* button = node->AddComponent<engine::Button>();
  node->AddComponent<VARN::OverrideButtonAnimation>();
  world->Step();
  auto* sound = node->GetComponent<VARN::ButtonSound>();
  ASSERT_NE(sound, nullptr) << "the project's buttons get their sound with their animation";
  struct Case {
    bool interactable;
    const char* clip;
  };
  for (Case c : {Case{true, "Audio/Sounds/Tap"}, Case{false, "Audio/Sounds/Error"}}) {
    button->interactable = c.interactable;
    engine::PointerEventData click;
    sound->OnPointerClick(click);
    EXPECT_EQ(Playing(c.clip), 1) << c.clip;
  }
  A().SetSoundEnabled(false);
  for (auto& s : A().SoundSources()) s->Stop();
  button->interactable = true;
  engine::PointerEventData click;
  sound->OnPointerClick(click);
  EXPECT_EQ(Playing(), 0) << "sounds switched off";
}

}  // namespace
