#include "engine/render/WorldRenderer.h"

#include <algorithm>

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
  uint32_t first = static_cast<uint32_t>(_vertices.size());
  for (int i = 1; i + 1 < count; ++i) {
    _vertices.push_back({points[0], color});
    _vertices.push_back({points[i], color});
    _vertices.push_back({points[i + 1], color});
  }
  uint32_t n = static_cast<uint32_t>(_vertices.size()) - first;
  // Faces of one renderer are added back to front already; extend its item when possible.
  if (!_items.empty() && _items.back().texture == nullptr && _items.back().order == _order &&
      _items.back().depth == _depth && _items.back().first + _items.back().count == first) {
    _items.back().count += n;
    return;
  }
  _items.push_back({_order, _depth, first, n, nullptr});
}

void WorldDrawList::AddSprite(const Texture* texture, const Rect& source, const Rect& dst,
                              Color tint) {
  if (texture == nullptr) return;
  _items.push_back({_order, _depth, static_cast<uint32_t>(_sprites.size()), 1, texture});
  _sprites.push_back({source, dst, tint});
}

void WorldDrawList::Clear() {
  _items.clear();
  _vertices.clear();
  _sprites.clear();
}

void WorldDrawList::Draw(Graphics& g) {
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  });
  _batch.clear();
  auto flush = [&] {
    if (!_batch.empty()) g.DrawGeometry(nullptr, _batch);
    _batch.clear();
  };
  // Consecutive faces go to SDL in one call; a sprite between them ends the batch.
  for (const Item& item : _items) {
    if (item.texture == nullptr) {
      _batch.insert(_batch.end(), _vertices.begin() + item.first,
                    _vertices.begin() + item.first + item.count);
    } else {
      flush();
      const SpriteDraw& s = _sprites[item.first];
      g.DrawTexture(item.texture, &s.source, s.dst, s.tint);
    }
  }
  flush();
}

}  // namespace engine
