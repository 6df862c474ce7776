/*
 * A read-only interface with one question, which RateUsModel answers from its saved flag.
 */
#pragma once

namespace VARN {

class IRateUs {
 public:
  virtual ~IRateUs() = default;
  virtual bool IsRate() const = 0;
};

}  // namespace VARN
