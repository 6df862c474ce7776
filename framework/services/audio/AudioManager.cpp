/*
 * Plays keyed clips through audio sources added to its own node. Music has one current source; a
 * cross-fade hands that role to a fresh source while the old one fades out and is destroyed.
 * Sounds share a fixed pool made in Awake. Running volume fades are listed by source, and
 * PlayMusic and StopMusic cancel those of the current source before changing it.
 */
#include "framework/services/audio/AudioManager.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "framework/services/audio/Sounds.h"

namespace VARN {

void AudioManager::Awake() {
  _musicSource = GetNode()->AddComponent<engine::AudioSource>();
  for (int i = 0; i < SOUND_SOURCES_COUNT; ++i)
    _soundSources.emplace_back(GetNode()->AddComponent<engine::AudioSource>());
  Triggers::Register(TriggerGroup::View, this, &AudioManager::OnWindowTrigger);
  _windowCues = true;
}

void AudioManager::Start() {
  GetAudioDB();
}

// Runs as the destroy callback and again from the destructor; the flag makes the second run do
// nothing.
void AudioManager::OnDestroy() {
  if (_windowCues) Triggers::Unregister(TriggerGroup::View, this, &AudioManager::OnWindowTrigger);
  _windowCues = false;
}

void AudioManager::OnWindowTrigger(Trigger trigger, const TriggerArgs&) {
  if (trigger == Trigger::WindowShowStarted) PlaySound(Sounds::WINDOW_OPEN);
  if (trigger == Trigger::WindowCloseStarted) PlaySound(Sounds::WINDOW_CLOSE);
}

const AudioDB* AudioManager::GetAudioDB() {
  // Looked up each time (the resources may have been cleared and read again); a missing or
  // broken asset is reported once and then leaves the game silent.
  if (_dbFailed) return nullptr;
  const AudioDB* db = engine::Resources::Load<AudioDB>(AudioDB::RESOURCE_PATH);
  _dbFailed = db == nullptr;
  return db;
}

void AudioManager::SetMusicEnabled(bool enabled) {
  _musicEnabled = enabled;
  if (auto* music = _musicSource.Get()) music->SetMute(!enabled);
  // A track fading in during a cross-fade is a music source too.
  for (auto& [source, tween] : _fades)
    if (auto* s = source.Get()) s->SetMute(!enabled);
}

// Sounds already playing are muted, not stopped, while PlaySound starts no new ones when the
// switch is off.
void AudioManager::SetSoundEnabled(bool enabled) {
  _soundEnabled = enabled;
  for (auto& ref : _soundSources)
    if (auto* s = ref.Get()) s->SetMute(!enabled);
}

engine::Tween AudioManager::FadeVolume(engine::AudioSource* source, float to) {
  // The tween holds a Ref, so once the source is destroyed it reads 0 and writes nothing.
  engine::Ref<engine::AudioSource> ref(source);
  engine::Tween tween = engine::Tweens::To([ref] { return ref ? ref->Volume() : 0.0f; },
                                           [ref](const float& v) {
                                             if (ref) ref->SetVolume(v);
                                           },
                                           to, MUSIC_FADE_SECONDS);
  tween.SetTarget(source);
  // Drops finished fades and those of destroyed sources, so the list does not grow with each
  // track.
  std::erase_if(_fades, [](auto& f) { return !f.first || !f.second.IsActive(); });
  _fades.emplace_back(ref, tween);
  return tween;
}

void AudioManager::KillFades(engine::AudioSource* source) {
  for (auto& [ref, tween] : _fades)
    if (ref.Get() == source) tween.Kill();
  // Erased after the loop, because erasing inside it would invalidate the iteration.
  std::erase_if(_fades, [source](auto& f) { return f.first.Get() == source || !f.first; });
}

void AudioManager::PlayMusic(const std::string& musicKey, bool looped) {
  if (musicKey.empty()) return;
  const AudioDB* db = GetAudioDB();
  if (db == nullptr) return;
  // The clip is found before any source is touched, so an unknown key leaves the current track
  // playing.
  auto clip = db->GetMusic(musicKey);
  if (!clip) return;
  engine::AudioSource* current = _musicSource.Get();
  if (current == nullptr) return;
  if (!current->IsPlaying()) {
    KillFades(current);
    current->SetClip(clip);
    current->SetLoop(looped);
    // An earlier fade may have left this source at a lower volume, so it is set back to full.
    current->SetVolume(1.0f);
    current->SetMute(!_musicEnabled);
    current->Play();
    return;
  }
  // Cross-fade: the old track fades out and goes away while the new one fades in on a fresh
  // source. The new one is the music source at once, so a change or a mute during the fade
  // reaches the track the player will hear.
  KillFades(current);
  engine::Ref<engine::AudioSource> oldRef(current);
  FadeVolume(current, 0.0f).OnComplete([this, oldRef] {
    if (auto* old = oldRef.Get()) {
      // Removes the finished fade from the list before its source is destroyed.
      KillFades(old);
      Destroy(old);
    }
  });
  auto* next = GetNode()->AddComponent<engine::AudioSource>();
  next->SetClip(clip);
  next->SetVolume(0.0f);
  next->SetLoop(looped);
  next->SetMute(!_musicEnabled);
  next->Play();
  FadeVolume(next, 1.0f);
  _musicSource = next;
}

void AudioManager::StopMusic(bool isFade) {
  engine::AudioSource* music = _musicSource.Get();
  if (music == nullptr) return;
  if (isFade) {
    KillFades(music);
    // The source still counts as playing at volume 0, so the next PlayMusic cross-fades from it;
    // SceneMusic checks the volume for this reason.
    FadeVolume(music, 0.0f);
  } else {
    KillFades(music);
    music->Stop();
  }
}

void AudioManager::PlaySound(const std::string& soundKey, bool looped, bool ignoreSameSound,
                             float delay) {
  if (soundKey.empty()) return;
  if (delay > 0) {
    DoActionAfterDelay(delay, [this, soundKey, looped, ignoreSameSound] {
      // The delay of 0 makes the repeated call play instead of scheduling itself again.
      PlaySound(soundKey, looped, ignoreSameSound, 0);
    });
    return;
  }
  const AudioDB* db = GetAudioDB();
  if (!_soundEnabled || db == nullptr) return;
  auto clip = db->GetSound(soundKey);
  if (!clip) return;
  // By default a sound whose clip is already playing on some channel is dropped, matched by clip
  // name.
  if (!ignoreSameSound) {
    for (auto& ref : _soundSources)
      if (auto* s = ref.Get(); s && s->IsPlaying() && s->ClipName() == clip->Name()) return;
  }
  // Takes the first idle channel. With all eight busy the new sound is dropped with a warning, and
  // none is cut short.
  for (auto& ref : _soundSources) {
    engine::AudioSource* s = ref.Get();
    if (s == nullptr || s->IsPlaying()) continue;
    s->SetClip(clip);
    s->SetLoop(looped);
    s->SetMute(!_soundEnabled);
    s->Play();
    return;
  }
  engine::Log::Warning("All channels busy: sound " + soundKey + "!");
}

void AudioManager::StopSound(const std::string& soundKey) {
  const AudioDB* db = GetAudioDB();
  if (!_soundEnabled || db == nullptr) return;
  auto clip = db->GetSound(soundKey);
  if (!clip) return;
  // Goes through the whole pool, since ignoreSameSound lets one clip play on several channels.
  for (auto& ref : _soundSources) {
    engine::AudioSource* s = ref.Get();
    if (s == nullptr || !s->IsPlaying() || s->ClipName() != clip->Name()) continue;
    s->Stop();
    s->SetLoop(false);
    s->SetClip(nullptr);
  }
}

}  // namespace VARN
