/*
 * Plays a generated tone through AudioSource components and checks their playing state, volume and
 * clip name. The fixture writes the tone to a temporary folder, points Resources at it and opens
 * the audio device; TearDown closes the device, then restores the old root, because the root is
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A second of a 440 Hz tone as 16-bit mono WAV.
void WriteTone(const fs::path& path) {
  const uint32_t rate = 22050, samples = rate;
  std::ofstream out(path, std::ios::binary);
  // Copies the bytes in host order; WAV fields are little-endian, so the machine has to be as
  // well.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // Counts everything after this field: 36 header bytes plus 44100 bytes of samples.
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(samples * 2);
  // The sign flips every 25 samples, so a period is 50 samples and 22050 / 50 gives 441 Hz.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25 % 2) ? 6000 : -6000));
}

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = engine::Resources::Root();
    // The process id keeps test processes running side by side out of each other's folder.
    root = fs::temp_directory_path() / ("fuelhub-audio-" + std::to_string(::getpid()));
    fs::create_directories(root / "Audio");
    WriteTone(root / "Audio" / "Tone.wav");
    engine::Resources::SetRoot(root);
    // Drops clips cached by an earlier test, so Load reads from the new root.
    engine::AudioClip::ClearCache();
    ASSERT_TRUE(engine::AudioDevice::Open(true)) << "the dummy driver is always there";
  }
  void TearDown() override {
    engine::AudioDevice::Close();
    engine::Resources::SetRoot(previousRoot);
    fs::remove_all(root);
  }
  fs::path root, previousRoot;
};

TEST_F(Audio, SourcesPlayStopLoopAndKeepTheirOwnChannel) {
  engine::Engine engine;
  engine::Node* node = engine.ActiveScene().CreateNode("Speaker");
  auto* music = node->AddComponent<engine::AudioSource>();
  auto* effect = node->AddComponent<engine::AudioSource>();
  auto clip = engine::AudioClip::Load("Audio/Tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Audio/Tone");
  EXPECT_NEAR(clip->Length(), 1.0f, 0.01f);
  music->SetClip(clip);
  music->SetLoop(true);
  effect->SetClip(clip);
  EXPECT_EQ(music->ClipName(), "Audio/Tone");
  music->Play();
  effect->Play();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(effect->IsPlaying());
  effect->Stop();
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(music->IsPlaying()) << "stopping one source leaves the other";
  // Volume is capped at 1.
  music->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
  music->SetMute(true);
  EXPECT_TRUE(music->IsPlaying()) << "muted still plays, silently";
  node->SetActive(false);
  EXPECT_FALSE(music->IsPlaying()) << "a disabled source stops";
}

TEST_F(Audio, ManySourcesPlayAtOnce) {
  engine::Engine engine;
  engine::Node* node = engine.ActiveScene().CreateNode("Crowd");
  auto clip = engine::AudioClip::Load("Audio/Tone");
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 40; ++i) {
    auto* s = node->AddComponent<engine::AudioSource>();
    s->SetClip(clip);
    s->Play();
    sources.push_back(s);
  }
  // Checked only after all 40 have started, so a later source that took over an earlier one's
  // channel would be noticed.
  for (auto* s : sources) EXPECT_TRUE(s->IsPlaying());
}

TEST_F(Audio, MissingClipIsNamedAndItsSourceStaysSilent) {
  LogCapture log;
  engine::Engine engine;
  engine::Node* node = engine.ActiveScene().CreateNode("Speaker");
  auto* source = node->AddComponent<engine::AudioSource>();
  source->SetClip(engine::AudioClip::Load("Audio/NoSuchSound"));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->ClipName(), "");
  // Load, SetClip and Play together name the missing clip once.
  EXPECT_EQ(log.Count("Audio/NoSuchSound"), 1);
}

}  // namespace
