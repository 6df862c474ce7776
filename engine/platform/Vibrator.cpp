/*
 * Hands out the installed vibrator or a built-in one over SDL, whose device is looked for at the
 * first question or vibration and then kept until destruction.
 */
#include "engine/platform/Vibrator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {
Vibrator* g_current = nullptr;
}  // namespace

Vibrator& Vibrator::Current() {
  if (g_current != nullptr) return *g_current;
  static SdlHapticVibrator platform;
  return platform;
}

void Vibrator::SetCurrent(Vibrator* vibrator) { g_current = vibrator; }

SdlHapticVibrator::~SdlHapticVibrator() {
  // The device has to be closed before its subsystem shuts down.
  if (_haptic != nullptr) SDL_HapticClose(static_cast<SDL_Haptic*>(_haptic));
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticVibrator::Open() {
  if (_opened) return;
  // Set before the attempt, so a failed search is not repeated; a pad plugged in later is not
  // picked up.
  _opened = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  _subsystem = true;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic == nullptr) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      _haptic = haptic;
      Log::Info(std::string("vibration through ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "?"));
      return;
    }
    SDL_HapticClose(haptic);
  }
}

bool SdlHapticVibrator::HasVibrator() {
  Open();
  return _haptic != nullptr;
}

void SdlHapticVibrator::Vibrate(int64_t milliseconds) {
  if (!HasVibrator() || milliseconds <= 0) return;
  // Caps one vibration at ten seconds, so 25000 becomes 10000, which also keeps the value within
  // Uint32.
  auto length = static_cast<Uint32>(std::min<int64_t>(milliseconds, 10'000));
  SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_haptic), 0.6f, length);
}

}  // namespace engine
