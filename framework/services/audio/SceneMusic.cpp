#include "framework/services/audio/SceneMusic.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/audio/AudioManager.h"

namespace VARN {

void SceneMusic::Start() {
  VarnService* service = Varn::Service();
  if (service == nullptr || service->Audio == nullptr) return;
  AudioManager& audio = *service->Audio;
  // A scene that loads again, or two scenes sharing a track, must not restart the music.
  if (const AudioDB* db = audio.GetAudioDB()) {
    auto clip = db->GetMusic(musicKey);
    engine::AudioSource* playing = audio.MusicSource();
    if (clip && playing && playing->IsPlaying() && playing->Clip() == clip &&
        playing->Volume() > 0.0f)
      return;
  }
  audio.PlayMusic(musicKey, looped);
}

}  // namespace VARN
