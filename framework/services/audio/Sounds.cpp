/*
 * Forwards a sound key to the audio manager of the current services, and drops the request while
 * either is null.
 */
#include "framework/services/audio/Sounds.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/audio/AudioManager.h"

namespace VARN {

void Sounds::Play(const std::string& soundKey) {
  VarnService* service = Varn::Service();
  if (service == nullptr || service->Audio == nullptr) return;
  service->Audio->PlaySound(soundKey);
}

}  // namespace VARN
