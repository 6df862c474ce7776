#pragma once
// Internal to engine/render: a camera's still ground, rasterised in tiles of a fixed lattice
// and kept, so that panning copies pixels already drawn and only the tiles coming into view
// are drawn new. The lattice is the view plane in pixels at one zoom (world point w lands on
// (dot(w, right), -dot(w, up)) * pixelsPerUnit), the same wherever the camera stands; faces
// are filled in integer coordinates (SoftwareCanvas::FillConvexFixed), so a tile drawn now or
// later, next to any other, holds the same pixels. Between zoom steps the view samples the
// tiles of the nearest step, scaled.
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class SoftwareCanvas;

class GroundTiles {
 public:
  static constexpr int TILE = 256;

  // New faces (in drawing order, lattice points in 1/256 pixels) over `background`: every tile
  // is dropped.
  void SetFaces(std::vector<glm::ivec2> points, std::vector<WorldDrawList::FixedFace> faces,
                Color background);
  // New faces that differ from the last only within the pixel boxes given: the tiles touching
  // them are dropped, the others kept.
  void UpdateFaces(std::vector<glm::ivec2> points, std::vector<WorldDrawList::FixedFace> faces,
                   const std::vector<std::pair<glm::ivec2, glm::ivec2>>& changed);
  void DropTiles() { _tiles.clear(); }

  // Where the view's pixels sample the lattice: screen pixel centre (x + 0.5, y + 0.5) lands
  // on lattice point (origin + (x + 0.5, y + 0.5)) * scale. Makes the tiles it needs.
  void Prepare(glm::dvec2 origin, double scale, glm::ivec2 size);
  // Lays the ground down in rows [y0, y1) of `canvas` (the size given to Prepare).
  void Fill(SoftwareCanvas& canvas, int y0, int y1) const;

  size_t TileCount() const { return _tiles.size(); }
  // Tiles drawn since the faces were set (tests, diagnostics).
  uint64_t TilesDrawn() const { return _tilesDrawn; }

 private:
  struct Tile {
    std::vector<uint32_t> pixels;  // TILE * TILE, opaque
    uint64_t lastUsed = 0;
  };
  static uint64_t Key(int tx, int ty) { return (uint64_t(uint32_t(tx)) << 32) | uint32_t(ty); }
  void Draw(Tile& tile, int tx, int ty) const;

  std::vector<glm::ivec2> _points;
  std::vector<WorldDrawList::FixedFace> _faces;
  Color _background;
  std::unordered_map<uint64_t, Tile> _tiles;
  uint64_t _use = 0;
  uint64_t _tilesDrawn = 0;
  // From the last Prepare: lattice column and row of each screen column and row, the tile
  // range they span and the tiles' pixels there.
  std::vector<int> _columns, _rows;
  glm::ivec2 _firstTile{0}, _tileSpan{0};
  std::vector<const uint32_t*> _grid;
  bool _unscaled = true;
};

}  // namespace engine
