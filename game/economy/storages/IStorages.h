#pragma once
#include <cstdint>
#include <string>

namespace FENK {

class IStorages {
 public:
  virtual ~IStorages() = default;
  // Barrels held at the last save; 0 for a storage never saved.
  virtual int32_t GetCargoCount(const std::string& id) const = 0;
};

}  // namespace FENK
