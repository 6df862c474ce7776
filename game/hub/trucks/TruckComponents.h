#pragma once

namespace FENK::Hub::Transit {

// Registers the truck components by name for scenes and templates.
void RegisterTruckComponents();

}  // namespace FENK::Hub::Transit
