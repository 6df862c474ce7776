#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/services/audio/AudioDB.h"
#include "framework/services/audio/IAudioManager.h"

namespace VARN {

// One music track at a time and short sounds on eight channels, by the keys of the audio
// asset. A component on the framework's root; reached as Varn::Service()->Audio.
class AudioManager : public VARNBehaviour, public IAudioManager {
 public:
  std::string TypeName() const override { return "AudioManager"; }
  // A manager deleted with its engine gets no destroy callback; the bus outlives both.
  ~AudioManager() override { OnDestroy(); }

  static constexpr int SOUND_SOURCES_COUNT = 8;
  static constexpr float MUSIC_FADE_SECONDS = 1.0f;

  bool MusicEnabled() const override { return _musicEnabled; }
  void SetMusicEnabled(bool enabled) override;
  bool SoundEnabled() const override { return _soundEnabled; }
  void SetSoundEnabled(bool enabled) override;
  void PlayMusic(const std::string& musicKey, bool looped = true) override;
  void StopMusic(bool isFade = true) override;
  void PlaySound(const std::string& soundKey, bool looped = false, bool ignoreSameSound = false,
                 float delay = 0) override;
  void StopSound(const std::string& soundKey) override;

  // The asset, loaded before the first frame (or at the first call that needs it); null when
  // it is missing or broken, and every call then plays nothing.
  const AudioDB* GetAudioDB();
  engine::AudioSource* MusicSource() const { return _musicSource.Get(); }
  const std::vector<engine::Ref<engine::AudioSource>>& SoundSources() const {
    return _soundSources;
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween FadeVolume(engine::AudioSource* source, float to);
  void KillFades(engine::AudioSource* source);
  // Every window opens and closes with a sound, whoever shows it.
  void OnWindowTrigger(Trigger trigger, const TriggerArgs& args);
  bool _windowCues = false;

  bool _dbFailed = false;
  engine::Ref<engine::AudioSource> _musicSource;
  std::vector<engine::Ref<engine::AudioSource>> _soundSources;
  bool _musicEnabled = true;
  bool _soundEnabled = true;
  // Fades of the music sources, by source, so a source's tweens can be stopped.
  std::vector<std::pair<engine::Ref<engine::AudioSource>, engine::Tween>> _fades;
};

}  // namespace VARN
