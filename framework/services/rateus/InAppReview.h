#pragma once
#include <functional>

namespace VARN {

// Asks the platform for its review flow and launches it when the request succeeded. Where the
// platform has none (a desktop) the store page of the global settings is opened instead, so a
// player who agreed to rate still gets somewhere to do it.
class InAppReview {
 public:
  // `onComplete` runs when the request has completed, before any flow is launched.
  void RequestReview(std::function<void()> onComplete);
};

}  // namespace VARN
