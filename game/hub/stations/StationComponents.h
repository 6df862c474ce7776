#pragma once

namespace FENK::Hub {

// Registers the stations, income nodes and their parts by name for scenes and templates.
void RegisterStationComponents();

}  // namespace FENK::Hub
