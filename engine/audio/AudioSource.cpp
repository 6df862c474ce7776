#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Which play owns each mixer channel: a channel freed by a finished sound may be taken by
// another source, and the first one must then no longer read as playing.
std::vector<unsigned>& Tickets() {
  static std::vector<unsigned> tickets;
  return tickets;
}
unsigned g_nextTicket = 1;
}  // namespace

AudioSource::AudioSource() = default;

void AudioSource::Awake() {
  if (!clipPath.empty() && !_clip) _clip = AudioClip::Load(clipPath);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip != _clip) Stop();
  _clip = std::move(clip);
  clipPath = _clip ? _clip->Name() : std::string();
}

std::string AudioSource::ClipName() const { return _clip ? _clip->Name() : std::string(); }

void AudioSource::Play() {
  Stop();
  if (!_clip || _clip->Chunk() == nullptr || !AudioDevice::IsOpen()) return;
  int channel = Mix_PlayChannel(-1, _clip->Chunk(), loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: any number of sources may play, so grow the mixer.
    int count = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(count * 2);
    channel = Mix_PlayChannel(-1, _clip->Chunk(), loop ? -1 : 0);
    if (channel < 0) return;
  }
  auto& tickets = Tickets();
  if (tickets.size() <= static_cast<size_t>(channel)) tickets.resize(channel + 1, 0);
  _channel = channel;
  _ticket = g_nextTicket++;
  tickets[channel] = _ticket;
  ApplyVolume();
}

void AudioSource::Stop() {
  if (IsPlaying()) Mix_HaltChannel(_channel);
  _channel = -1;
}

bool AudioSource::IsPlaying() const {
  if (_channel < 0 || !AudioDevice::IsOpen()) return false;
  auto& tickets = Tickets();
  if (static_cast<size_t>(_channel) >= tickets.size() || tickets[_channel] != _ticket) return false;
  return Mix_Playing(_channel) != 0;
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool value) {
  mute = value;
  ApplyVolume();
}

void AudioSource::ApplyVolume() const {
  if (!IsPlaying()) return;
  Mix_Volume(_channel, mute ? 0 : static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace engine
