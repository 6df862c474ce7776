/*
 * Requests the platform review flow and, once the answer arrives, either launches it or opens the
 * store page.
 */
#include "framework/services/rateus/InAppReview.h"

#include "engine/log/Log.h"
#include "engine/platform/ReviewService.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace VARN {

void InAppReview::RequestReview(std::function<void()> onComplete) {
  engine::ReviewService::Current().RequestReviewFlow(
      [onComplete = std::move(onComplete)](const engine::ReviewService::Request& request) {
        // Runs on success and failure alike. The callback captures onComplete but not this, so the
        // InAppReview may be gone by then.
        if (onComplete) onComplete();
        if (request.succeeded) {
          engine::ReviewService::Current().LaunchReviewFlow(request.reviewInfo);
          return;
        }
        // Without a core the global settings are loaded directly.
        const std::string& store = Varn::Core() != nullptr ? Varn::Core()->Settings()->GetStoreURL()
                                                           : GlobalSettings::Load().GetStoreURL();
        engine::Log::Info("In-app review unavailable (" + request.error + "); opening " + store);
        Varn::OpenURL(store);
      });
}

}  // namespace VARN
