#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// Music tracks and short sounds by key, at "CustomObjects/AudioDB". A clip is a sound
// resource path ("Audio/Music/Hub"), decoded on first use.
class AudioDB : public VarnDataAsset {
 public:
  struct Element {
    std::string Key;
    std::string Clip;
    template <class V>
    void Fields(V& v) {
      v("Key", Key);
      v("Clip", Clip);
    }
  };

  std::vector<Element> _musicClips;
  std::vector<Element> _soundClips;

  static constexpr const char* RESOURCE_PATH = "CustomObjects/AudioDB";

  // The clip of the first element with the key; null when no element has it, or when its
  // file is missing or broken (reported once by the clip loader, naming the file).
  std::shared_ptr<engine::AudioClip> GetMusic(const std::string& key) const;
  std::shared_ptr<engine::AudioClip> GetSound(const std::string& key) const;

  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("_musicClips", _musicClips);
    v("_soundClips", _soundClips);
  }

 private:
  static std::shared_ptr<engine::AudioClip> Find(const std::vector<Element>& list,
                                                 const std::string& key);
};

}  // namespace VARN
