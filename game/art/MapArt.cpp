/*
 * Connects the `kind` string a scene writes on a node to the function that draws it. One static
 * table holds the pairs; OnEnable looks the kind up and runs its piece on the node, while Kinds
 * and IsKind read the same table, so a new entry is at once listed, accepted and drawable.
 */
#include "game/art/MapArt.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/log/Log.h"
#include "game/art/BuildingArt.h"
#include "game/art/GroundArt.h"

namespace FENK {
namespace {

using Piece = std::function<void(engine::Node*, const MapArt&)>;

const std::map<std::string, Piece>& Pieces() {
  // Fits a drawer that takes a plain stage number to the Piece signature. The clamp means a
  // scene's stage 7 draws as 4 and -1 as 0.
  auto staged = [](void (*f)(engine::Node*, int)) {
    return [f](engine::Node* root, const MapArt& art) {
      f(root, std::clamp(art.stage, 0, MapArt::MAX_STAGE));
    };
  };
  static const std::map<std::string, Piece> pieces = {
      {"meadow", Art::Meadow},
      {"sea", Art::Sea},
      {"road_marks", Art::RoadMarks},
      {"barrel_pad", Art::BarrelPad},
      {"lot", Art::Lot},
      {"field_ground", Art::FieldGround},
      {"pier", Art::Pier},
      {"tree", Art::TreePiece},
      {"bush", Art::Bush},
      {"park", Art::Park},
      {"gas_tank", staged(Art::GasTank)},
      {"oil_well", staged(Art::OilWell)},
      {"pump_jack", staged(Art::PumpJack)},
      {"gas_field", staged(Art::GasField)},
      {"offshore_rig", staged(Art::OffshoreRig)},
      {"crude_refinery", staged(Art::CrudeRefinery)},
      {"blending_plant", staged(Art::BlendingPlant)},
      {"cracking_tower", staged(Art::CrackingTower)},
      {"roadside_pump", staged(Art::RoadsidePump)},
      {"highway_station", staged(Art::HighwayStation)},
      {"truck_stop", staged(Art::TruckStop)},
      {"snack_kiosk", staged(Art::SnackKiosk)},
      {"car_wash", staged(Art::CarWash)},
      {"diner", staged(Art::Diner)},
      {"supermarket", staged(Art::Supermarket)},
  };
  return pieces;
}

}  // namespace

std::vector<std::string> MapArt::Kinds() {
  std::vector<std::string> kinds;
  // The map is sorted by key, so the names come out alphabetically, not in the table's order.
  for (const auto& [kind, piece] : Pieces()) kinds.push_back(kind);
  return kinds;
}

bool MapArt::IsKind(const std::string& kind) { return Pieces().count(kind) > 0; }

void MapArt::OnEnable() {
  // Built the first time it shows: a building's later stages cost nothing until reached.
  if (_built) return;
  // Set before the lookup, so an unknown kind is logged once and not at every enabling.
  _built = true;
  auto it = Pieces().find(kind);
  if (it == Pieces().end()) {
    engine::Log::Error("MapArt at " + GetNode()->Name() + ": unknown kind \"" + kind + "\"");
    return;
  }
  it->second(GetNode(), *this);
}

}  // namespace FENK
