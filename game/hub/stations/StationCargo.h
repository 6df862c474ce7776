#pragma once
#include <string>

namespace FENK::Hub::Transit {

class CargoUnit;
class Storage;

// Making a station's barrels.
class StationCargo {
 public:
  // A new unit from `cargoTemplate`, snapped into `storage`; null (the copy destroyed, the
  // reason logged) when it cannot be made or the storage refuses it.
  static CargoUnit* Make(const std::string& cargoTemplate, Storage* storage);
};

}  // namespace FENK::Hub::Transit
