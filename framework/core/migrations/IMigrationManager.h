#pragma once

namespace VARN {

class IMigrationManager {
 public:
  virtual ~IMigrationManager() = default;
  // One complete run over the listed migrations.
  virtual void Start() = 0;
};

}  // namespace VARN
