#pragma once
#include <functional>
#include <string>

namespace engine {

// The platform's in-app review: first a request for a review flow, then, when that succeeded,
// the flow itself with what the request returned. The platform installs one at first use; a
// desktop has none and reports every request as failed. Tests install a double with SetCurrent.
class ReviewService {
 public:
  struct Request {
    bool succeeded = false;
    // Opaque to the game: handed back to LaunchReviewFlow.
    std::string reviewInfo;
    std::string error;
  };
  virtual ~ReviewService() = default;
  // `onComplete` may run at once or in a later frame.
  virtual void RequestReviewFlow(std::function<void(const Request&)> onComplete) = 0;
  // The outcome of the flow is not reported: the platform hides whether a review was written.
  virtual void LaunchReviewFlow(const std::string& reviewInfo) = 0;

  static ReviewService& Current();
  // Null goes back to the platform's.
  static void SetCurrent(ReviewService* service);
};

// A desktop: there is no in-app review, every request fails at once.
class UnavailableReviewService : public ReviewService {
 public:
  void RequestReviewFlow(std::function<void(const Request&)> onComplete) override;
  void LaunchReviewFlow(const std::string&) override {}
};

}  // namespace engine
