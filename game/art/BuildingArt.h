#pragma once
// The buildings of the map, one function per kind, each drawn at a visual stage (0 to
// MapArt::MAX_STAGE): every stage is bigger or busier than the one before, so a speed upgrade
// shows on the map.
#include "engine/core/Node.h"

namespace FENK::Art {

void OilWell(engine::Node* root, int stage);
void PumpJack(engine::Node* root, int stage);
void GasField(engine::Node* root, int stage);
void OffshoreRig(engine::Node* root, int stage);
void CrudeRefinery(engine::Node* root, int stage);
void BlendingPlant(engine::Node* root, int stage);
void CrackingTower(engine::Node* root, int stage);
void RoadsidePump(engine::Node* root, int stage);
void HighwayStation(engine::Node* root, int stage);
void TruckStop(engine::Node* root, int stage);
void SnackKiosk(engine::Node* root, int stage);
void CarWash(engine::Node* root, int stage);
void Diner(engine::Node* root, int stage);
void Supermarket(engine::Node* root, int stage);
// A gas tank beside a refill station (not staged).
void GasTank(engine::Node* root, int stage);

}  // namespace FENK::Art
