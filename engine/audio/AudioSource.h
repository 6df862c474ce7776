#pragma once
// Plays one clip at a time; a node may carry any number of sources (music, a loop, effects).
//   auto* src = node->AddComponent<AudioSource>();
//   src->SetClip(AudioClip::Load("Audio/Engine"));
//   src->SetLoop(true);
//   src->Play();
// In scene and template files: {"type": "AudioSource", "fields": {"clip": "Audio/Engine",
// "loop": true, "volume": 0.6, "mute": false, "playOnAwake": true}}.
// Volume and mute apply at once to a playing sound. Destroying or disabling the source stops it.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();
  std::string TypeName() const override { return "AudioSource"; }

  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  // The clip's resource path, empty without a clip.
  std::string ClipName() const;

  // Starts the clip from the beginning (again, when it is already playing).
  void Play();
  void Stop();
  bool IsPlaying() const;

  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }
  float Volume() const { return volume; }
  void SetVolume(float value);
  bool Mute() const { return mute; }
  void SetMute(bool value);

  template <class V>
  void Fields(V& v) {
    v("clip", clipPath);
    v("loop", loop);
    v("volume", volume);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
  }

  std::string clipPath;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
  bool playOnAwake = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyVolume() const;
  std::shared_ptr<AudioClip> _clip;
  int _channel = -1;
  unsigned _ticket = 0;  // which play on the channel is ours
};

}  // namespace engine
