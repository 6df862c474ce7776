/*
 * Resolves keys to clips by a linear search of two separate lists, so a track and a sound may
 * share a key.
 */
#include "framework/services/audio/AudioDB.h"

namespace VARN {

std::shared_ptr<engine::AudioClip> AudioDB::Find(const std::vector<Element>& list,
                                                 const std::string& key) {
  // The first match decides: if its clip path is empty the result is null and the search ends.
  for (const Element& e : list)
    if (e.Key == key) return e.Clip.empty() ? nullptr : engine::AudioClip::Load(e.Clip);
  return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioDB::GetMusic(const std::string& key) const {
  return Find(_musicClips, key);
}

std::shared_ptr<engine::AudioClip> AudioDB::GetSound(const std::string& key) const {
  return Find(_soundClips, key);
}

// Stops at the first bad element, music before sounds; `error` is written only on failure.
bool AudioDB::Validate(std::string& error) const {
  auto check = [&](const std::vector<Element>& list, const char* name) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].Key.empty()) {
        error = std::string(name) + "[" + std::to_string(i) + "].Key: must not be empty";
        return false;
      }
      // Compares with earlier elements only, so keys a, b, a report index 2.
      for (size_t j = 0; j < i; ++j)
        if (list[j].Key == list[i].Key) {
          error = std::string(name) + "[" + std::to_string(i) + "].Key: duplicate key \"" +
                  list[i].Key + "\"";
          return false;
        }
    }
    return true;
  };
  return check(_musicClips, "_musicClips") && check(_soundClips, "_soundClips");
}

}  // namespace VARN
