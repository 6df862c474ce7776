#pragma once
#include <string>

namespace VARN {

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;
  virtual bool MusicEnabled() const = 0;
  virtual void SetMusicEnabled(bool enabled) = 0;
  virtual bool SoundEnabled() const = 0;
  virtual void SetSoundEnabled(bool enabled) = 0;
  // Plays the track, cross-fading over a second from the one that plays.
  virtual void PlayMusic(const std::string& musicKey, bool looped = true) = 0;
  // With `isFade` the track fades to silence over a second but keeps playing.
  virtual void StopMusic(bool isFade = true) = 0;
  // `delay` in seconds of game time; the switch and the channels are checked when it is over.
  virtual void PlaySound(const std::string& soundKey, bool looped = false,
                         bool ignoreSameSound = false, float delay = 0) = 0;
  virtual void StopSound(const std::string& soundKey) = 0;
};

}  // namespace VARN
