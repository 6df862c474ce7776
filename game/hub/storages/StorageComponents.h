#pragma once

namespace FENK::Hub::Transit {

// Registers the storage and barrel components by name for scenes and templates.
void RegisterStorageComponents();

}  // namespace FENK::Hub::Transit
