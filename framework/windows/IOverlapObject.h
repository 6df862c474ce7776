#pragma once

namespace VARN {

// The input-blocking layer over every window, up while a window animates.
class IOverlapObject {
 public:
  virtual ~IOverlapObject() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace VARN
