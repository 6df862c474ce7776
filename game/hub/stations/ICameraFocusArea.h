#pragma once
#include <string>

namespace FENK::Hub {

// A built building's clickable area: told which income object it stands for once the object is
// built (a tap then flies the camera there and opens the object's window).
class ICameraFocusArea {
 public:
  virtual ~ICameraFocusArea() = default;
  virtual void SetObjectId(const std::string& id) = 0;
};

}  // namespace FENK::Hub
