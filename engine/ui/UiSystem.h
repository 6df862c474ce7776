#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Graphics;
class RenderContext;
class Canvas;
class CanvasCache;

// Lays out, draws and routes the pointer for every enabled canvas. Pointer events go to the
// top-most UI graphic that takes raycasts (canvases by sorting order, then hierarchy order:
// the last child on top); when none is under the pointer they go to the world through the
// world raycaster, which the collision layer sets. Touches are pointers by finger id; the
// mouse's left button is pointer -1 while no touch is down.
//
// Pointers are read from Input in PollInput: added before the system that fills Input, it
// sees each frame's input one frame late (nothing is lost); added after, the same frame. The
// layout is made again in Render, so add it before the system that draws the frame. Drawing
// happens in two render passes (world-placed canvases, then overlays) on the current
// RenderContext. Under a software renderer each canvas keeps a picture of its last drawing
// and a frame redraws only the parts of it that changed (see CanvasCache), which changes
// nothing on screen.
class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* Current();

  void PollInput(Engine& engine, const FrameTime& time) override;
  void Render(Engine& engine, const FrameTime& time) override;

  // The screen size in pixels: the one set here, else the render output, else 1080x1920.
  void SetScreenSize(std::optional<glm::ivec2> size) { _screenOverride = size; }
  glm::vec2 ScreenSize() const;
  // Maps world points to screen pixels, for world-space canvases (the world camera sets it
  // every frame it moves).
  void SetWorldToScreen(const glm::mat4& worldToScreen) { _worldToScreen = worldToScreen; }

  // The node under a screen point in the world, or null; set by the collision layer.
  using WorldRaycaster = std::function<Node*(glm::vec2 screen)>;
  void SetWorldRaycaster(WorldRaycaster raycaster) { _worldRaycaster = std::move(raycaster); }

  // Distance in pixels a pressed pointer travels before a drag begins.
  float dragThreshold = 10;
  // Keep canvases as pictures under a software renderer (off: every frame draws them).
  bool cacheCanvases = true;
  // Redraw every canvas's whole picture each frame instead of what changed (tests compare the
  // two; the frames must be the same).
  bool redrawWholeCanvases = false;

  // How canvases were drawn, counted over every Draw since the system was made.
  struct DrawCounts {
    uint64_t direct = 0;   // drawn element by element
    uint64_t redrawn = 0;  // drawn whole into their picture, which was then shown
    uint64_t partial = 0;  // the changed parts of their picture drawn again, then shown
    uint64_t reused = 0;   // their picture shown again
  };
  const DrawCounts& Counts() const { return _counts; }

  // Lays every canvas out now (the frame does it before routing and before drawing).
  void Layout();
  // Draws every canvas of one pass (false: world and camera canvases, true: overlays).
  void Draw(Graphics& graphics, bool overlays);
  // Draws directly (never from a canvas picture), in the frame's order, every canvas tree that
  // is drawn before `stop`'s tree: what lies under that canvas, for pictures of the scene
  // behind it (the blur behind windows). All trees when `stop` is null or not laid out.
  void DrawBelow(Graphics& graphics, const Canvas* stop);
  // Hands `take` the output's pixels as they are in the next frame just before `canvas` (a
  // screen overlay) draws: the frame's own picture of what lies under that canvas, with
  // nothing drawn again for it. `take` gets null pixels when that frame does not draw the
  // canvas. False, and `take` is never called, when the output is not in memory. A second
  // request for the same frame replaces the first.
  using BelowTaker = std::function<void(const uint32_t* pixels, int pitch, glm::ivec2 size)>;
  bool TakeBelow(const Canvas* canvas, BelowTaker take);
  // The top-most UI graphic taking raycasts at `screen`, from the last layout; null if none.
  Node* Raycast(glm::vec2 screen) const;
  // Trees of the last layout, in drawing order.
  const std::vector<UiTree>& Trees() const { return _trees; }

  // Feeds one pointer's state for this frame (PollInput does it from Input).
  void ProcessPointer(int pointerId, glm::vec2 position, bool wentDown, bool held, bool wentUp);
  void ProcessScroll(glm::vec2 position, float steps);

 private:
  struct PointerState {
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    Ref<Node> press;
    Ref<Node> drag;
    bool overWorld = false;
  };
  Node* HitAnything(glm::vec2 screen, bool& overWorld) const;
  void Press(PointerState& state, PointerEventData& data);
  void Move(PointerState& state, PointerEventData& data);
  void Release(PointerState& state, PointerEventData& data);
  void RegisterPasses();
  void RemovePasses();
  void DrawTree(Graphics& graphics, const UiTree& tree, std::span<const int> visible);
  void GiveBelow(bool drawn);
  bool Caching() const;
  bool OverlaysCoverOutput() const;

  std::vector<UiTree> _trees;
  std::map<int, PointerState> _pointers;
  std::optional<glm::ivec2> _screenOverride;
  glm::mat4 _worldToScreen{1.0f};
  WorldRaycaster _worldRaycaster;
  bool _mouseActive = false;
  RenderContext* _context = nullptr;
  int _passes[2] = {0, 0};
  UiSystem* _previous = nullptr;
  std::map<const Canvas*, std::unique_ptr<CanvasCache>> _caches;
  std::vector<int> _visible;
  DrawCounts _counts;
  const Canvas* _belowCanvas = nullptr;
  BelowTaker _belowTaker;
};

}  // namespace engine
