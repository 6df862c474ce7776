#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
std::vector<WorldRenderer*>& Registry() {
  static std::vector<WorldRenderer*> all;
  return all;
}
uint64_t g_groundVersion = 1;

// From the upper left and a little towards the viewer, so tops are brightest, the faces
// towards the camera next, then the left sides; right sides stay in the shade.
const glm::vec3 SUN = glm::normalize(glm::vec3(-0.45f, 1.0f, -0.6f));
constexpr float AMBIENT = 0.6f;
}  // namespace

WorldRenderer::~WorldRenderer() { OnDisable(); }

void WorldRenderer::OnEnable() {
  if (_index != SIZE_MAX) return;
  _index = Registry().size();
  Registry().push_back(this);
  if (IsGround()) MarkGroundChanged();
}

void WorldRenderer::OnDisable() {
  if (_index == SIZE_MAX) return;
  auto& all = Registry();
  // Swap-remove keeps enabling and disabling thousands of barrels cheap.
  all[_index] = all.back();
  all[_index]->_index = _index;
  all.pop_back();
  _index = SIZE_MAX;
  if (IsGround()) MarkGroundChanged();
}

void WorldRenderer::SetColor(Color c) {
  color = c;
  if (IsGround()) MarkGroundChanged();
}

const std::vector<WorldRenderer*>& WorldRenderer::All() { return Registry(); }
uint64_t WorldRenderer::GroundVersion() { return g_groundVersion; }
void WorldRenderer::MarkGroundChanged() { ++g_groundVersion; }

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
  // Faces of one renderer are added back to front already; extend its item when possible.
  if (!_items.empty() && _items.back().texture == nullptr && _items.back().order == _order &&
      _items.back().depth == _depth && _items.back().first + _items.back().count == polygon) {
    ++_items.back().count;
    return;
  }
  _items.push_back({_order, _depth, polygon, 1, nullptr});
}

void WorldDrawList::AddSprite(const Texture* texture, const Rect& source, const Rect& dst,
                              Color tint) {
  if (texture == nullptr) return;
  _items.push_back({_order, _depth, static_cast<uint32_t>(_sprites.size()), 1, texture});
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
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  });
}

void WorldDrawList::Rasterise(SoftwareCanvas& canvas) {
  Sort();
  for (const Item& item : _items) {
    if (item.texture == nullptr) {
      for (uint32_t i = item.first; i < item.first + item.count; ++i) {
        const Polygon& p = _polygons[i];
        canvas.FillConvex(&_points[p.first], static_cast<int>(p.count), p.color);
      }
      continue;
    }
    const SpriteDraw& s = _sprites[item.first];
    const uint32_t* pixels = item.texture->CpuPixels();
    if (pixels == nullptr) continue;  // only textures made from pixels have a memory copy
    glm::ivec2 whole = item.texture->Size();
    bool plain = s.tint.r >= 1 && s.tint.g >= 1 && s.tint.b >= 1 && s.tint.a >= 1;
    if (plain && s.source == Rect{0, 0, float(whole.x), float(whole.y)}) {
      canvas.BlitSpans(*item.texture, {static_cast<int>(std::lround(s.dst.x)),
                                       static_cast<int>(std::lround(s.dst.y))});
      continue;
    }
    glm::ivec2 srcMin(static_cast<int>(s.source.x), static_cast<int>(s.source.y));
    glm::ivec2 size(static_cast<int>(s.source.w), static_cast<int>(s.source.h));
    glm::ivec2 at(static_cast<int>(std::lround(s.dst.x)), static_cast<int>(std::lround(s.dst.y)));
    canvas.Blit(pixels, item.texture->Size().x, srcMin, size, at, s.tint);
  }
}

void WorldDrawList::Draw(Graphics& g) {
  Sort();
  _batch.clear();
  auto flush = [&] {
    if (!_batch.empty()) g.DrawGeometry(nullptr, _batch);
    _batch.clear();
  };
  // Consecutive faces go to SDL in one call; a sprite between them ends the batch.
  for (const Item& item : _items) {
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
