#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Node.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
std::vector<WorldRenderer*>& Registry() {
  static std::vector<WorldRenderer*> all;
  return all;
}
uint64_t g_revision = 0;

// From the upper left and a little towards the viewer, so tops are brightest, the faces
// towards the camera next, then the left sides; right sides stay in the shade.
const glm::vec3 SUN = glm::normalize(glm::vec3(-0.45f, 1.0f, -0.6f));
constexpr float AMBIENT = 0.6f;

// Rows per band when drawing in memory: a band of a 540-pixel-wide frame is about 140 KB, so
// it and the sprites drawn into it stay in the core's cache instead of each of thousands of
// sprites fetching its rows from memory.
constexpr int BAND_ROWS = 64;

// Maps a float to an unsigned integer with the same order; +0 and -0 map alike, as they
// compare equal.
inline uint32_t OrderedBits(float v) {
  if (v == 0.0f) v = 0.0f;
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}
}  // namespace

WorldRenderer::~WorldRenderer() { OnDisable(); }

void WorldRenderer::OnEnable() {
  if (_index != SIZE_MAX) return;
  _index = Registry().size();
  Registry().push_back(this);
}

void WorldRenderer::OnDisable() {
  if (_index == SIZE_MAX) return;
  auto& all = Registry();
  // Swap-remove keeps enabling and disabling thousands of barrels cheap.
  all[_index] = all.back();
  all[_index]->_index = _index;
  all.pop_back();
  _index = SIZE_MAX;
}

void WorldRenderer::SetColor(Color c) {
  color = c;
  MarkGroundChanged();
}

void WorldRenderer::MarkGroundChanged() { _groundRevision = NextRevision(); }
uint64_t WorldRenderer::NextRevision() { return ++g_revision; }

const std::vector<WorldRenderer*>& WorldRenderer::All() { return Registry(); }

Rect WorldDrawList::PointBounds(size_t from) const {
  if (from >= _points.size()) return {};
  glm::vec2 lo = _points[from], hi = lo;
  for (size_t i = from; i < _points.size(); ++i)
    lo = glm::min(lo, _points[i]), hi = glm::max(hi, _points[i]);
  return Rect::FromMinMax(lo, hi);
}

float WorldRenderer::Shade(const glm::vec3& normal) {
  float d = std::max(0.0f, glm::dot(glm::normalize(normal), SUN)) / SUN.y;
  return AMBIENT + (1.0f - AMBIENT) * std::min(d, 1.0f);
}

void WorldDrawList::Begin(int sortingOrder, float depth) {
  _order = sortingOrder;
  _depth = depth;
}

void WorldDrawList::AddPolygon(const glm::vec2* points, int count, Color color) {
  if (count < 3) return;
  uint32_t polygon = static_cast<uint32_t>(_polygons.size());
  _polygons.push_back({static_cast<uint32_t>(_points.size()), static_cast<uint32_t>(count), color});
  _points.insert(_points.end(), points, points + count);
  float top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  // Faces of one renderer are added back to front already; extend its item when possible.
  if (!_items.empty() && _items.back().texture == nullptr && _items.back().order == _order &&
      _items.back().depth == _depth && _items.back().first + _items.back().count == polygon) {
    Item& item = _items.back();
    ++item.count;
    item.top = std::min(item.top, top);
    item.bottom = std::max(item.bottom, bottom);
    return;
  }
  _items.push_back({_order, _depth, polygon, 1, nullptr, top, bottom});
}

void WorldDrawList::AddSprite(const Texture* texture, const Rect& source, const Rect& dst,
                              Color tint) {
  if (texture == nullptr) return;
  _items.push_back({_order, _depth, static_cast<uint32_t>(_sprites.size()), 1, texture, dst.y,
                    dst.y + std::max(dst.h, source.h)});
  _sprites.push_back({source, dst, tint});
}

const glm::mat4& WorldDrawList::ParentMatrix(const Node* parent) {
  if (!_parentValid || parent != _parent) {
    _parentMatrix = parent ? parent->WorldMatrix() : glm::mat4(1.0f);
    _parent = parent;
    _parentValid = true;
  }
  return _parentMatrix;
}

void WorldDrawList::Clear() {
  _parentValid = false;
  _items.clear();
  _points.clear();
  _polygons.clear();
  _sprites.clear();
}

void WorldDrawList::Sort() {
  // By sortingOrder, then far to near, keeping the order of addition among equals: an LSD
  // radix sort over one 64-bit key, stable like std::stable_sort and linear in the item count
  // (thousands of sprites a frame). Byte positions where every key agrees are skipped, which
  // is most of the sortingOrder half.
  size_t n = _items.size();
  _keys.resize(n);
  _sorted.resize(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t order = static_cast<uint32_t>(_items[i].order) ^ 0x80000000u;
    _keys[i] = (uint64_t(order) << 32) | ~OrderedBits(_items[i].depth);
    _sorted[i] = static_cast<uint32_t>(i);
  }
  uint32_t counts[8][256] = {};
  for (uint64_t k : _keys)
    for (int b = 0; b < 8; ++b) ++counts[b][(k >> (8 * b)) & 255];
  _keyScratch.resize(n);
  _scratch.resize(n);
  for (int b = 0; b < 8; ++b) {
    uint32_t* count = counts[b];
    if (n == 0 || count[(_keys[0] >> (8 * b)) & 255] == n) continue;
    uint32_t sum = 0;
    for (int d = 0; d < 256; ++d) {
      uint32_t c = count[d];
      count[d] = sum;
      sum += c;
    }
    for (size_t i = 0; i < n; ++i) {
      uint32_t at = count[(_keys[i] >> (8 * b)) & 255]++;
      _keyScratch[at] = _keys[i];
      _scratch[at] = _sorted[i];
    }
    _keys.swap(_keyScratch);
    _sorted.swap(_scratch);
  }
}

void WorldDrawList::RasteriseItem(SoftwareCanvas& canvas, const Item& item) {
  if (item.texture == nullptr) {
    for (uint32_t i = item.first; i < item.first + item.count; ++i) {
      const Polygon& p = _polygons[i];
      canvas.FillConvex(&_points[p.first], static_cast<int>(p.count), p.color);
    }
    return;
  }
  const SpriteDraw& s = _sprites[item.first];
  const uint32_t* pixels = item.texture->CpuPixels();
  if (pixels == nullptr) return;  // only textures made from pixels have a memory copy
  glm::ivec2 whole = item.texture->Size();
  glm::ivec2 at(RoundPixel(s.dst.x), RoundPixel(s.dst.y));
  bool plain = s.tint.r >= 1 && s.tint.g >= 1 && s.tint.b >= 1 && s.tint.a >= 1;
  if (plain && s.source == Rect{0, 0, float(whole.x), float(whole.y)}) {
    canvas.BlitSpans(*item.texture, at);
    return;
  }
  glm::ivec2 srcMin(static_cast<int>(s.source.x), static_cast<int>(s.source.y));
  glm::ivec2 size(static_cast<int>(s.source.w), static_cast<int>(s.source.h));
  canvas.Blit(pixels, whole.x, srcMin, size, at, s.tint);
}

void WorldDrawList::Rasterise(SoftwareCanvas& canvas, const uint32_t* under, int underPitch) {
  if (under == nullptr) return Rasterise(canvas, UnderFill());
  Rasterise(canvas, [&](SoftwareCanvas& c, int, int) { c.CopyFrom(under, underPitch); });
}

void WorldDrawList::ExportFaces(std::vector<glm::ivec2>& points, std::vector<FixedFace>& faces) {
  Sort();
  points.clear();
  faces.clear();
  for (uint32_t index : _sorted) {
    const Item& item = _items[index];
    if (item.texture != nullptr) continue;
    for (uint32_t i = item.first; i < item.first + item.count; ++i) {
      const Polygon& p = _polygons[i];
      FixedFace face{static_cast<uint32_t>(points.size()), p.count, p.color, glm::ivec2(INT32_MAX),
                     glm::ivec2(INT32_MIN)};
      for (uint32_t k = 0; k < p.count; ++k) {
        glm::vec2 v = _points[p.first + k] * 256.0f;
        glm::ivec2 q(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
        points.push_back(q);
        face.min = glm::min(face.min, q);
        face.max = glm::max(face.max, q);
      }
      // Whole pixels whose centres the face may cover, and one more each way.
      face.min = glm::ivec2(glm::floor(glm::vec2(face.min) / 256.0f)) - 1;
      face.max = glm::ivec2(glm::ceil(glm::vec2(face.max) / 256.0f)) + 1;
      faces.push_back(face);
    }
  }
}

void WorldDrawList::Rasterise(SoftwareCanvas& canvas, const UnderFill& under) {
  Sort();
  int height = canvas.Size().y;
  int bands = std::max(1, (height + BAND_ROWS - 1) / BAND_ROWS);
  // Each band's items in drawing order, gathered in one counting pass: most items touch one
  // or two bands. Rows [y0, y1) hold pixel centres y0 + 0.5 ... y1 - 0.5; a row of margin
  // covers sprite positions that round outward.
  auto bandRange = [&](const Item& item, int& first, int& last) {
    first = std::clamp(static_cast<int>(std::floor((item.top - 1.0f) / BAND_ROWS)), 0, bands);
    last =
        std::clamp(static_cast<int>(std::floor((item.bottom + 1.0f) / BAND_ROWS)), -1, bands - 1);
  };
  _bandStarts.assign(bands + 1, 0);
  for (uint32_t index : _sorted) {
    int first, last;
    bandRange(_items[index], first, last);
    for (int b = first; b <= last; ++b) ++_bandStarts[b + 1];
  }
  for (int b = 0; b < bands; ++b) _bandStarts[b + 1] += _bandStarts[b];
  _bandItems.resize(_bandStarts[bands]);
  _bandFill.assign(_bandStarts.begin(), _bandStarts.end() - 1);
  for (uint32_t index : _sorted) {
    int first, last;
    bandRange(_items[index], first, last);
    for (int b = first; b <= last; ++b) _bandItems[_bandFill[b]++] = index;
  }
  for (int b = 0; b < bands; ++b) {
    int y0 = b * BAND_ROWS, y1 = std::min((b + 1) * BAND_ROWS, height);
    canvas.ClipRows(y0, y1);
    if (under) under(canvas, y0, y1);
    for (uint32_t i = _bandStarts[b]; i < _bandStarts[b + 1]; ++i)
      RasteriseItem(canvas, _items[_bandItems[i]]);
  }
  canvas.ClipRows(0, height);
}

void WorldDrawList::Draw(Graphics& g) {
  Sort();
  _batch.clear();
  auto flush = [&] {
    if (!_batch.empty()) g.DrawGeometry(nullptr, _batch);
    _batch.clear();
  };
  // Consecutive faces go to SDL in one call; a sprite between them ends the batch.
  for (uint32_t index : _sorted) {
    const Item& item = _items[index];
    if (item.texture == nullptr) {
      for (uint32_t i = item.first; i < item.first + item.count; ++i) {
        const Polygon& p = _polygons[i];
        for (uint32_t k = 1; k + 1 < p.count; ++k) {
          _batch.push_back({_points[p.first], p.color});
          _batch.push_back({_points[p.first + k], p.color});
          _batch.push_back({_points[p.first + k + 1], p.color});
        }
      }
    } else {
      flush();
      const SpriteDraw& s = _sprites[item.first];
      g.DrawTexture(item.texture, &s.source, s.dst, s.tint);
    }
  }
  flush();
}

}  // namespace engine
