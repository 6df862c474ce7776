#pragma once
// Internal to engine/ui: one canvas's last drawing, kept in a render texture, of which a frame
// redraws only what changed. Under a software renderer a canvas of rounded panels, soft
// shadows and texts costs many times more to draw than a copy of its finished picture, and a
// label that counts every frame should cost its own few pixels, not the canvas's.
//
// Every frame each visible element writes what its drawing reads into its key (placement,
// clip, opacity, effects, colours, the graphic's own fields), and the pixels it touches are
// known from measuring its drawing (Graphics::BeginMeasure). An element whose key changed, that
// appeared or went away dirties its old and its new pixels; the dirty rects are cleared in the
// picture and everything that overlaps them is drawn again under their clip, in hierarchy
// order. A canvas whose opaque backdrop covers the output and that draws first keeps its
// picture on the output itself when the output still holds the last frame: its changes are
// drawn there, with what the passes after it drew over it last frame, and no copy of the
// picture is needed. Elements whose pixels may come out differently under a narrower clip (scaled
// or turned images, triangles) widen the dirty area to their whole bounds, so the picture always
// holds exactly what drawing it whole would. Past a share of the canvas, or when the
// elements' order changed, the frame is drawn directly, as without a cache, and the picture
// is drawn whole in the first frame that changes less.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiDrawKey.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Graphics;
class Graphic;
class RenderTexture;

// Draws `elements` of `tree` (indices, in order), each under its clip within the current one.
void DrawUiElements(Graphics& graphics, const UiTree& tree, std::span<const int> elements);

class CanvasCache {
 public:
  enum class Outcome {
    Direct,   // drawn without the picture: it changed wholesale, or cannot be captured
    Redrawn,  // the picture drawn whole, then shown
    Partial,  // the changed parts of the picture drawn again, then shown
    Reused,   // the picture shown again
  };

  // Whole pixels, max exclusive.
  struct Box {
    glm::ivec2 min{0}, max{0};
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
    int64_t Area() const { return Empty() ? 0 : int64_t(max.x - min.x) * (max.y - min.y); }
    bool Overlaps(const Box& o) const {
      return !Empty() && !o.Empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
             o.min.y < max.y;
    }
    bool Contains(const Box& o) const {
      return o.Empty() ||
             (min.x <= o.min.x && min.y <= o.min.y && max.x >= o.max.x && max.y >= o.max.y);
    }
    Box Union(const Box& o) const {
      if (Empty()) return o;
      if (o.Empty()) return *this;
      return {glm::min(min, o.min), glm::max(max, o.max)};
    }
  };
  // Whether the picture may live on the output (it holds the last frame and nothing was drawn
  // into it yet this frame), and what was drawn over this canvas there since it last drew.
  struct OnOutput {
    bool allowed = false;
    Box drawnOver;
  };

  // Draws `tree`, whose drawn elements are `visible` (in order). `whole` redraws the whole
  // picture (tests compare the two ways).
  Outcome Draw(Graphics& graphics, const UiTree& tree, std::span<const int> visible,
               bool whole = false, const OnOutput* onOutput = nullptr);
  // The pixels the last drawing touched.
  Box LastBounds() const { return _lastBounds; }

  // True when the first drawn element paints the whole target opaque, so the drawing has no
  // transparent pixels to straighten.
  static bool OpaqueBackdrop(const UiTree& tree, std::span<const int> visible, glm::ivec2 target);

  // Past this share of the canvas's pixels a dirty redraw costs about what a whole one does.
  static constexpr float WHOLE_REDRAW_SHARE = 0.6f;

 private:
  struct Record {
    const Graphic* graphic = nullptr;
    int index = 0;  // in the tree
    uint32_t keyBegin = 0, keyEnd = 0;
    Box bounds;
    bool clipSensitive = false;
    bool live = false;  // its drawing reads what no key holds: redrawn every frame
  };
  void BuildRecords(const UiTree& tree, std::span<const int> visible, glm::ivec2 target);
  // False when the change cannot be told in rects (the elements' order changed).
  bool FindDirty(Graphics& graphics, const UiTree& tree);
  void AddDirty(const Box& box);
  // Merges overlapping dirty rects, and widens them over clip-sensitive elements they touch.
  void SettleDirty();
  void Measure(Graphics& graphics, const UiTree& tree, Record& record, bool draw);
  bool RedrawWhole(Graphics& graphics, const UiTree& tree, glm::ivec2 target, bool opaque);
  void RedrawDirty(Graphics& graphics, const UiTree& tree, bool opaque, bool onOutput);
  void Show(Graphics& graphics, bool opaque);
  bool SameKey(const Record& now, const Record& before) const;

  UiDrawKey _key, _lastKey;
  std::vector<Record> _records, _lastRecords;
  std::unordered_map<const Graphic*, int> _lastIndex;
  std::vector<Box> _dirty;
  std::vector<int> _scratch;
  std::shared_ptr<RenderTexture> _texture;
  glm::ivec2 _target{0};
  float _scale = 0;
  bool _opaque = false;
  // The picture holds what `_lastRecords` describe, bounds included.
  bool _holdsLast = false;
  bool _hasLast = false;
  bool _onOutput = false;  // the picture is the output's pixels
  Box _lastBounds;
};

}  // namespace engine
