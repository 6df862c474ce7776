#pragma once
// The map's look drawn by code: a node with a MapArt grows the low-poly shapes of its `kind`
// (a building at a visual stage, a yard, the sea, a tree) under itself the first time it is
// shown, so a scene names what stands where and the art lives here.
#include <string>
#include <vector>

#include "framework/core/root/VARNBehaviour.h"

namespace FENK {

class MapArt : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "MapArt"; }

  std::string kind;
  int stage = 0;        // visual stage of a building, 0 the smallest
  float width = 4.0f;   // footprint of ground pieces, along x
  float length = 4.0f;  // along z
  float size = 1.0f;    // scale of single pieces (trees)

  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("stage", stage);
    v("width", width);
    v("length", length);
    v("size", size);
  }

  // Every kind a scene may name.
  static std::vector<std::string> Kinds();
  static bool IsKind(const std::string& kind);
  // The highest stage a building kind draws differently (0 for pieces without stages).
  static constexpr int MAX_STAGE = 4;

 protected:
  void OnEnable() override;

 private:
  bool _built = false;
};

}  // namespace FENK
