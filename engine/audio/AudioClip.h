#pragma once
// A sound loaded by resource path: "Audio/Click" is assets/Audio/Click.ogg or .wav (a path with
// its extension is taken as it is). Clips are decoded once and kept for the process.
//   auto clip = AudioClip::Load("Audio/Coins");
// A missing or undecodable file logs an error naming it once and yields null; a source with no
// clip plays nothing. Without an open audio device (unit tests) a clip that exists still loads,
// with no samples, so the game's logic runs the same.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  // Forgets the kept clips (before the device closes).
  static void ClearCache();

  AudioClip(std::string name, Mix_Chunk* chunk);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The resource path it was loaded by.
  const std::string& Name() const { return _name; }
  Mix_Chunk* Chunk() const { return _chunk; }
  // Length in seconds; 0 when the clip has no samples.
  float Length() const;

 private:
  std::string _name;
  Mix_Chunk* _chunk;
};

// The mixer device. The platform opens it at start (the dummy driver in headless runs) and
// closes it at exit; tests open it themselves when they need playback.
class AudioDevice {
 public:
  // False (logged) when no device could be opened; the game then runs silent.
  static bool Open(bool dummyDriver);
  static void Close();
  static bool IsOpen();
  // Master volume 0..1 over every source.
  static void SetMasterVolume(float volume);
  static float MasterVolume();
};

}  // namespace engine
