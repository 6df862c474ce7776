/*
 * Rasterises ground polygons into square tiles of pixels, keeps them in a map keyed by tile column
 * and row, and copies them out to a canvas. SetFaces or UpdateFaces takes the polygons and drops
 * stale tiles, Prepare works out which lattice pixel each screen pixel shows and draws the tiles
 * not yet held, and Fill copies rows. Prepare must follow a change of faces before the next Fill,
 * because _grid holds bare pointers into the tiles' pixels.
 */
#include "engine/render/GroundTiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/SoftwareCanvas.h"

namespace engine {
namespace {
// Rounds towards minus infinity for positive b, where plain division would round towards zero and
// put lattice pixels -1 and 0 in the same tile: -1 over 256 gives -((1 + 255) / 256) = -1.
inline int FloorDivInt(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Tiles kept beyond those in view: a ring of them around the view stays while panning back
// and forth, and the least recently used go first.
constexpr size_t SPARE_TILES = 48;
}  // namespace

void GroundTiles::SetFaces(std::vector<glm::ivec2> points,
                           std::vector<WorldDrawList::FixedFace> faces, Color background) {
  _points = std::move(points);
  _faces = std::move(faces);
  _background = background;
  _tiles.clear();
  _tilesDrawn = 0;
}

void GroundTiles::UpdateFaces(std::vector<glm::ivec2> points,
                              std::vector<WorldDrawList::FixedFace> faces,
                              const std::vector<std::pair<glm::ivec2, glm::ivec2>>& changed) {
  _points = std::move(points);
  _faces = std::move(faces);
  for (const auto& [min, max] : changed) {
    // max is exclusive, hence the - 1 below: a box from 0 to 256 touches tile 0 alone.
    int tx0 = FloorDivInt(min.x, TILE), ty0 = FloorDivInt(min.y, TILE);
    int tx1 = FloorDivInt(max.x - 1, TILE), ty1 = FloorDivInt(max.y - 1, TILE);
    if (max.x <= min.x || max.y <= min.y) continue;
    // A long box (a road across the map) would walk many tiles that are not held.
    if (int64_t(tx1 - tx0 + 1) * (ty1 - ty0 + 1) > int64_t(_tiles.size())) {
      std::erase_if(_tiles, [&](const auto& entry) {
        // The cast through int32_t brings back the sign of a negative tile column or row, which
        // Key stored as unsigned bits.
        int tx = static_cast<int>(static_cast<int32_t>(entry.first >> 32));
        int ty = static_cast<int>(static_cast<int32_t>(entry.first & 0xFFFFFFFFu));
        return tx >= tx0 && tx <= tx1 && ty >= ty0 && ty <= ty1;
      });
      continue;
    }
    for (int ty = ty0; ty <= ty1; ++ty)
      for (int tx = tx0; tx <= tx1; ++tx) _tiles.erase(Key(tx, ty));
  }
}

void GroundTiles::Draw(Tile& tile, int tx, int ty) const {
  tile.pixels.resize(size_t{TILE} * TILE);
  SoftwareCanvas canvas(tile.pixels.data(), TILE, {TILE, TILE});
  canvas.Fill(_background);
  glm::ivec2 origin(tx * TILE, ty * TILE);
  // Points are in 1/256 pixels, so the tile's origin is scaled to match: tile column 1 starts at
  // pixel 256, a shift of 65536.
  glm::ivec2 shift = origin * 256;
  thread_local std::vector<glm::ivec2> local;
  for (const auto& face : _faces) {
    if (face.max.x <= origin.x || face.min.x >= origin.x + TILE || face.max.y <= origin.y ||
        face.min.y >= origin.y + TILE)
      continue;
    local.resize(face.count);
    for (uint32_t k = 0; k < face.count; ++k) local[k] = _points[face.first + k] - shift;
    canvas.FillConvexFixed(local.data(), static_cast<int>(face.count), face.color);
  }
}

void GroundTiles::Prepare(glm::dvec2 origin, double scale, glm::ivec2 size) {
  ++_use;
  _unscaled = scale == 1.0;
  _columns.resize(size.x);
  _rows.resize(size.y);
  for (int x = 0; x < size.x; ++x)
    _columns[x] = static_cast<int>(std::floor((origin.x + x + 0.5) * scale));
  for (int y = 0; y < size.y; ++y)
    _rows[y] = static_cast<int>(std::floor((origin.y + y + 0.5) * scale));
  if (size.x <= 0 || size.y <= 0) return;
  // Taking the ends as the extremes relies on a positive scale, which makes columns and rows
  // ascend.
  _firstTile = {FloorDivInt(_columns.front(), TILE), FloorDivInt(_rows.front(), TILE)};
  glm::ivec2 lastTile(FloorDivInt(_columns.back(), TILE), FloorDivInt(_rows.back(), TILE));
  _tileSpan = lastTile - _firstTile + 1;
  _grid.assign(static_cast<size_t>(_tileSpan.x) * _tileSpan.y, nullptr);
  for (int j = 0; j < _tileSpan.y; ++j)
    for (int i = 0; i < _tileSpan.x; ++i) {
      int tx = _firstTile.x + i, ty = _firstTile.y + j;
      auto [it, added] = _tiles.try_emplace(Key(tx, ty));
      if (added) {
        Draw(it->second, tx, ty);
        ++_tilesDrawn;
      }
      it->second.lastUsed = _use;
      // The pointer stays good while later tiles are added, since a rehash of unordered_map
      // doesn't move its elements.
      _grid[static_cast<size_t>(j) * _tileSpan.x + i] = it->second.pixels.data();
    }
  // Tiles in view carry the newest _use and so sort last; as keep covers them all, only older ones
  // are erased. With 6 in view keep is 54, so of 60 tiles the 6 least recently used go.
  size_t keep = _grid.size() + SPARE_TILES;
  if (_tiles.size() > keep) {
    std::vector<std::pair<uint64_t, uint64_t>> byUse;  // (last used, key)
    byUse.reserve(_tiles.size());
    for (const auto& [key, tile] : _tiles) byUse.emplace_back(tile.lastUsed, key);
    std::sort(byUse.begin(), byUse.end());
    for (size_t i = 0; i + keep < byUse.size(); ++i) _tiles.erase(byUse[i].second);
  }
}

void GroundTiles::Fill(SoftwareCanvas& canvas, int y0, int y1) const {
  int width = std::min<int>(canvas.Size().x, static_cast<int>(_columns.size()));
  y1 = std::min<int>(y1, static_cast<int>(_rows.size()));
  for (int y = std::max(0, y0); y < y1; ++y) {
    int row = _rows[y];
    int tileRow = FloorDivInt(row, TILE) - _firstTile.y;
    // Offset of the row's first pixel in its tile: lattice row -1 is row 255 of tile -1, giving
    // 255 * 256 = 65280.
    size_t within = static_cast<size_t>(row - (tileRow + _firstTile.y) * TILE) * TILE;
    const uint32_t* const* tiles = &_grid[static_cast<size_t>(tileRow) * _tileSpan.x];
    uint32_t* out = canvas.Row(y);
    if (_unscaled) {
      // Columns run on one by one: each tile's part of the row is one copy.
      for (int x = 0; x < width;) {
        int column = _columns[x];
        int tile = FloorDivInt(column, TILE);
        int inTile = column - tile * TILE;
        int run = std::min(width - x, TILE - inTile);
        std::memcpy(out + x, tiles[tile - _firstTile.x] + within + inTile, sizeof(uint32_t) * run);
        x += run;
      }
    } else {
      for (int x = 0; x < width; ++x) {
        int column = _columns[x];
        int tile = FloorDivInt(column, TILE);
        out[x] = tiles[tile - _firstTile.x][within + (column - tile * TILE)];
      }
    }
  }
}

}  // namespace engine
