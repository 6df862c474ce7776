#pragma once

namespace VARN {

// A component that a restart tears down: first PrepareClear on all, then Clear on all.
class IDependentComponent {
 public:
  virtual ~IDependentComponent() = default;
  virtual void PrepareClear() = 0;
  virtual void Clear() = 0;
};

}  // namespace VARN
