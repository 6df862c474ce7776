/*
 * Loads sounds by resource path, keeps them, and opens and closes the mixer they depend on. Clips
 * and device share one static state: Load checks whether the device is open to choose between real
 * samples and an empty clip, and opening or closing the device empties the cache. A kept null
 * marks a path that failed, so its error is logged once until the cache is cleared.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
struct AudioState {
  bool open = false;
  bool subsystemOurs = false;
  float master = 1.0f;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;
};
AudioState& A() {
  static AudioState state;
  return state;
}
}  // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk) : _name(std::move(name)), _chunk(chunk) {}

AudioClip::~AudioClip() {
  if (_chunk != nullptr && A().open) Mix_FreeChunk(_chunk);
}

// alen counts bytes in the device's format, to which loading converted the samples. At 44100 Hz,
// 16-bit stereo, a second takes 2 * 2 * 44100 = 176400 bytes, so 88200 bytes last 0.5 seconds.
float AudioClip::Length() const {
  if (_chunk == nullptr) return 0;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency == 0) return 0;
  int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<float>(_chunk->alen) / (bytesPerSample * channels * frequency);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  auto& state = A();
  if (auto it = state.clips.find(resourcePath); it != state.clips.end()) return it->second;
  std::filesystem::path file;
  // Clip paths come from content: they stay inside the assets folder.
  if (resourcePath.empty() || resourcePath.find("..") != std::string::npos ||
      resourcePath.front() == '/') {
    Log::Error("audio clip \"" + resourcePath + "\": not a resource path");
    state.clips[resourcePath] = nullptr;
    return nullptr;
  }
  for (const char* ext : {"", ".ogg", ".wav"}) {
    // The path is tried bare only if it has an extension, so "Audio/Click" goes straight to .ogg
    // and then .wav, and .ogg wins when both exist.
    if (*ext == '\0' && !std::filesystem::path(resourcePath).has_extension()) continue;
    if (Resources::Exists(resourcePath, ext)) {
      file = Resources::PathOf(resourcePath, ext);
      break;
    }
  }
  std::shared_ptr<AudioClip> clip;
  if (file.empty()) {
    Log::Error("audio clip \"" + resourcePath + "\": no file " +
               Resources::PathOf(resourcePath, ".ogg").string() + " or .wav");
  } else if (!state.open) {
    clip = std::make_shared<AudioClip>(resourcePath, nullptr);
  } else if (Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str())) {
    clip = std::make_shared<AudioClip>(resourcePath, chunk);
  } else {
    Log::Error("audio clip \"" + resourcePath + "\" (" + file.string() + "): " + Mix_GetError());
  }
  state.clips[resourcePath] = clip;
  return clip;
}

void AudioClip::ClearCache() { A().clips.clear(); }

bool AudioDevice::Open(bool dummyDriver) {
  auto& state = A();
  if (state.open) return true;
  // SDL picks its driver when the audio subsystem starts, so the variable has to be set before
  // that; if audio is already running it changes nothing.
  if (dummyDriver) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("no audio device, the game runs silent: ") + SDL_GetError());
      return false;
    }
    state.subsystemOurs = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no audio device, the game runs silent: ") + Mix_GetError());
    return false;
  }
  Mix_AllocateChannels(16);
  state.open = true;
  // Clips loaded before the device opened have no samples; load them again on demand.
  state.clips.clear();
  return true;
}

void AudioDevice::Close() {
  auto& state = A();
  if (!state.open) return;
  Mix_HaltChannel(-1);
  // The clip destructor frees its chunk only while open is true, so the cache must be emptied
  // before the mixer closes and the flag drops.
  state.clips.clear();
  Mix_CloseAudio();
  Mix_Quit();
  state.open = false;
  if (state.subsystemOurs) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.subsystemOurs = false;
}

bool AudioDevice::IsOpen() { return A().open; }

void AudioDevice::SetMasterVolume(float volume) {
  A().master = std::clamp(volume, 0.0f, 1.0f);
  if (A().open) Mix_MasterVolume(static_cast<int>(A().master * MIX_MAX_VOLUME));
}
float AudioDevice::MasterVolume() { return A().master; }

}  // namespace engine
