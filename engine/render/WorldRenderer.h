#pragma once
// Base of everything drawn in the world by cameras: boxes, cylinders, flat quads and
// camera-facing sprites. Each enabled renderer is listed for the cameras; a camera draws those
// on its layers back to front (by sortingOrder first, then by distance along its view).
// Flat shading: a face's colour is its renderer's colour lit by one fixed sun.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Graphics.h"

namespace engine {

class Texture;
class SoftwareCanvas;
class Node;

// Rounds half away from zero like std::lround, without a call into the math library: it runs
// for every sprite of every frame, and lround is not inlined on baseline x86-64.
inline int RoundPixel(float v) {
  int i = static_cast<int>(v);
  float f = v - static_cast<float>(i);
  return i + (f >= 0.5f) - (f <= -0.5f);
}

// What a camera tells renderers: how world points land on its target.
struct CameraView {
  glm::vec3 position{0.0f};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  float pixelsPerUnit = 1;
  glm::vec2 screenCenter{0.0f};
  // Target pixels plus depth along the view (larger is farther).
  glm::vec3 Project(const glm::vec3& world) const {
    glm::vec3 v = world - position;
    return {screenCenter.x + glm::dot(v, right) * pixelsPerUnit,
            screenCenter.y - glm::dot(v, up) * pixelsPerUnit, glm::dot(v, forward)};
  }
};

// Triangles and sprites collected from renderers for one camera, then sorted and drawn.
class WorldDrawList {
 public:
  // A flat-coloured convex polygon (a face) in target pixels, drawn as a fan.
  void AddPolygon(const glm::vec2* points, int count, Color color);
  // A texture drawn unscaled at `dst` (sprites pre-rendered to their drawn size).
  void AddSprite(const Texture* texture, const Rect& source, const Rect& dst, Color tint);
  // Starts the items of one renderer: everything added until the next Begin shares its place
  // in the back-to-front order.
  void Begin(int sortingOrder, float depth);
  void Clear();
  void Draw(Graphics& g);
  // The same into memory: the faces filled, the sprites from their textures' CPU pixels. With
  // `under` (an image the canvas's size, `underPitch` pixels a row) the canvas starts as that
  // image; it is copied band by band just before each band is drawn, while it is in cache.
  void Rasterise(SoftwareCanvas& canvas, const uint32_t* under = nullptr, int underPitch = 0);
  // The same with the canvas's rows [y0, y1) laid down by `under` before each band.
  using UnderFill = std::function<void(SoftwareCanvas& canvas, int y0, int y1)>;
  void Rasterise(SoftwareCanvas& canvas, const UnderFill& under);
  // The faces in drawing order with their points in 1/256 pixels (sprites are left out), for
  // drawing them apart in pieces that must join exactly.
  struct FixedFace {
    uint32_t first, count;  // into the points
    Color color;
    glm::ivec2 min, max;  // whole pixels touched, max exclusive
  };
  void ExportFaces(std::vector<glm::ivec2>& points, std::vector<FixedFace>& faces);
  size_t ItemCount() const { return _items.size(); }
  // Face points added so far, and the box of those added since `from` (empty: none).
  size_t PointCount() const { return _points.size(); }
  Rect PointBounds(size_t from) const;
  // The world matrix of `parent` (identity for none), computed once per list: thousands of
  // sprites under one node share it.
  const glm::mat4& ParentMatrix(const Node* parent);

 private:
  struct Item {
    int order;
    float depth;
    uint32_t first, count;  // polygons, or the sprite index when texture is set
    const Texture* texture;
    float top, bottom;  // rows covered, in target pixels (for drawing in bands)
  };
  struct Polygon {
    uint32_t first, count;  // points
    Color color;
  };
  struct SpriteDraw {
    Rect source, dst;
    Color tint;
  };
  std::vector<Item> _items;
  std::vector<glm::vec2> _points;
  std::vector<Polygon> _polygons;
  std::vector<SpriteDraw> _sprites;
  std::vector<Vertex> _batch;
  // Item indices in drawing order, and the radix sort's keys and scratch.
  std::vector<uint32_t> _sorted, _scratch;
  std::vector<uint64_t> _keys, _keyScratch;
  // Rasterise's items per band of rows: band b's are _bandItems[_bandStarts[b] ...).
  std::vector<uint32_t> _bandStarts, _bandFill, _bandItems;
  void Sort();
  void RasteriseItem(SoftwareCanvas& canvas, const Item& item);
  int _order = 0;
  float _depth = 0;
  const Node* _parent = nullptr;
  glm::mat4 _parentMatrix{1.0f};
  bool _parentValid = false;
};

class WorldRenderer : public Component {
 public:
  ~WorldRenderer() override;

  Color color = Color::White();
  int layer = 0;         // 0..31, seen by cameras whose culling mask has this bit
  int sortingOrder = 0;  // lower draws first; the ground uses negative orders

  // Adds this renderer's faces for one camera.
  virtual void Collect(const CameraView& view, WorldDrawList& list) = 0;
  // Flat things on the ground that never cover anything standing: cameras keep those that
  // hold still in a picture of the ground, redrawn only where one of them changes; ground that
  // moves (a truck's shadow) is drawn over that picture every frame.
  virtual bool IsGround() const { return false; }
  // Changes the colour (and tells cameras this renderer's ground changed).
  void SetColor(Color c);
  // Tells cameras that this renderer draws differently now (its size, corners); moves of its
  // node and its colour through SetColor are seen without it.
  void MarkGroundChanged();
  // Rises with every MarkGroundChanged; never the same for two renderers.
  uint64_t GroundRevision() const { return _groundRevision; }

  // The renderers enabled now, in no particular order.
  static const std::vector<WorldRenderer*>& All();

  // A face's shade under the sun for a world-space normal (1 for a face looking straight up).
  static float Shade(const glm::vec3& normal);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  size_t _index = SIZE_MAX;
  uint64_t _groundRevision = NextRevision();
  static uint64_t NextRevision();
};

}  // namespace engine
