#pragma once

namespace VARN {

// Common base of the framework's and the game's data assets.
class VarnDataAsset {
 public:
  virtual ~VarnDataAsset() = default;
};

}  // namespace VARN
