/*
 * Chooses between an installed review service, held by a raw pointer and not owned, and a built-in
 * one whose requests fail.
 */
#include "engine/platform/ReviewService.h"

namespace engine {
namespace {
ReviewService* installed = nullptr;
}

ReviewService& ReviewService::Current() {
  static UnavailableReviewService platform;
  return installed != nullptr ? *installed : platform;
}

void ReviewService::SetCurrent(ReviewService* service) { installed = service; }

void UnavailableReviewService::RequestReviewFlow(std::function<void(const Request&)> onComplete) {
  if (!onComplete) return;
  // `succeeded` keeps its default of false; the callback runs before this call returns.
  Request request;
  request.error = "in-app review is not available on this platform";
  onComplete(request);
}

}  // namespace engine
