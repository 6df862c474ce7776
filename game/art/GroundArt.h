#pragma once
// Ground pieces of the map: meadow, sea, road markings, yards and pads, lots, trees.
#include "engine/core/Node.h"

namespace FENK {
class MapArt;
}

namespace FENK::Art {

void Meadow(engine::Node* root, const MapArt& art);
void Sea(engine::Node* root, const MapArt& art);
void RoadMarks(engine::Node* root, const MapArt& art);
void BarrelPad(engine::Node* root, const MapArt& art);
void Lot(engine::Node* root, const MapArt& art);
void FieldGround(engine::Node* root, const MapArt& art);
void Pier(engine::Node* root, const MapArt& art);
void TreePiece(engine::Node* root, const MapArt& art);
void Bush(engine::Node* root, const MapArt& art);
void Park(engine::Node* root, const MapArt& art);

}  // namespace FENK::Art
