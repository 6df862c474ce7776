#pragma once
// Internal to engine/ui: one canvas's last drawing, kept in a render texture and shown again
// while nothing it read has changed. Under a software renderer a canvas of rounded panels,
// soft shadows and texts costs many times more to draw than one copy of a finished picture.
//
// Every frame the visible elements write what their drawing reads into a key (placement,
// clip, opacity, effects, colours, each graphic's own fields). A frame whose key differs from
// the last one is drawn directly, as it would be without a cache, so a change shows in that
// same frame and a canvas that animates pays nothing extra; once a canvas holds still for a
// frame it is drawn once into the texture, and later frames with the same key only copy it.
#include <functional>
#include <memory>
#include <span>

#include "engine/ui/UiDrawKey.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Graphics;
class RenderTexture;

class CanvasCache {
 public:
  enum class Outcome {
    Direct,   // drawn without the cache: it changed, or cannot be captured
    Redrawn,  // drawn into the texture, then shown
    Reused,   // the texture shown again
  };

  // Draws `tree` (whose drawn elements are `visible`, in order) with `draw`, which draws them
  // into whatever target is current, straight or through the texture.
  Outcome Draw(Graphics& graphics, const UiTree& tree, std::span<const int> visible,
               const std::function<void()>& draw);

  // False when some visible graphic cannot say what its drawing reads.
  static bool BuildKey(const UiTree& tree, std::span<const int> visible, glm::ivec2 target,
                       UiDrawKey& key);
  // True when the first drawn element paints the whole target opaque, so the drawing has no
  // transparent pixels to straighten.
  static bool OpaqueBackdrop(const UiTree& tree, std::span<const int> visible, glm::ivec2 target);

 private:
  UiDrawKey _key, _lastKey;
  std::shared_ptr<RenderTexture> _texture;
  bool _holdsLastKey = false;  // the texture shows what `_lastKey` describes
};

}  // namespace engine
