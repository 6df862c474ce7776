#pragma once
// The window's drawing state: the SDL renderer, its Graphics, the output size and the ordered
// draw passes of a frame. The platform layer owns it (a window, or an offscreen surface in
// tests and benchmarks); world cameras, UI canvases and overlays add passes:
//   int id = RenderContext::Current()->AddPass(RenderOrder::OVERLAY_UI, [this](Graphics& g) {
//     DrawCanvas(g);
//   });
//   ... RenderContext::Current()->RemovePass(id);   // when the canvas goes away
// Passes run in increasing order (equal orders in the order they were added) on every frame;
// the debug GUI is drawn after all of them.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Graphics;
struct RendererCaches;
struct RendererLife;

namespace RenderOrder {
constexpr int WORLD = 0;             // cameras, by their depth added to this
constexpr int WORLD_UI = 500;        // canvases placed in the world or on a camera
constexpr int OVERLAY_UI = 1000;     // screen-space canvases, by sorting order added to this
constexpr int OVERLAY_DEBUG = 2000;  // frame-rate labels and the like
}  // namespace RenderOrder

class RenderContext {
 public:
  // Null in runs without a renderer (most unit tests); drawing code then does nothing.
  static RenderContext* Current();
  static void SetCurrent(RenderContext* context);

  explicit RenderContext(SDL_Renderer* renderer);
  virtual ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  SDL_Renderer* Renderer() const { return _renderer; }
  // Pixels of the output (the window's drawable size).
  virtual glm::ivec2 OutputSize() const;
  Graphics& GetGraphics() { return *_graphics; }
  // SDL's software renderer: the world then draws in memory (SoftwareCanvas).
  bool IsSoftware() const { return _software; }

  using Pass = std::function<void(Graphics&)>;
  // Returns an id for RemovePass. The name labels the pass in timings.
  int AddPass(int order, Pass pass, std::string name = "");
  void RemovePass(int id);
  // Declares that a pass paints every pixel of the output with opaque colour (a world camera),
  // so the frame is not cleared first: in software that clear costs as much as a full copy.
  void SetPassCoversOutput(int id, bool covers);
  // Clears to `background` and runs every pass; the platform calls it once per frame.
  void DrawFrame(const Color& background);
  // Benchmarks: time each pass (finishing its drawing before the clock stops) from now on.
  void SetPassTiming(bool enabled) { _timing = enabled; }
  // Seconds per named pass in the last DrawFrame, in drawing order.
  const std::vector<std::pair<std::string, double>>& PassTimes() const { return _passTimes; }

  // The current output as straight RGBA rows; false when the renderer cannot read back.
  bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const;
  // Writes RGBA rows as a PNG; false (logged with the path) on failure.
  static bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, glm::ivec2 size);
  // ReadPixels then WritePng.
  bool SaveScreenshot(const std::string& path) const;

  // Runs the drawing SDL has queued (before reading pixels back).
  void Flush() const;

  // Whole output pixels as min and max corners (max exclusive).
  struct PixelBox {
    glm::ivec2 min{0}, max{0};
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
    PixelBox Union(const PixelBox& o) const {
      if (Empty()) return o;
      if (o.Empty()) return *this;
      return {glm::min(min, o.min), glm::max(max, o.max)};
    }
  };
  // Whether the output still holds the last frame's pixels (a software renderer's memory, of
  // the same size, with a frame drawn), so that a pass can redraw only what changed there.
  bool OutputHoldsLastFrame() const;
  // Output pixels drawn so far in the frame being drawn (its clear included).
  PixelBox DrawnThisFrame() const { return _drawnNow; }
  // Output pixels the last frame drew after the pass `passId` (the whole output when unknown):
  // what a pass keeping its pixels on the output must repaint.
  PixelBox DrawnLastFrameAfter(int passId) const;
  // Something drew into the output after the passes (the debug GUI).
  void NoteDrawnOutside() { _drawnOutside = true; }

  // The output's own pixels in memory (software renderers), for drawing straight into them
  // instead of into a texture copied over them: ARGB rows, `pitch` in pixels; what SDL queued
  // is drawn first. False when the output is not in memory or not in that layout. Pair with
  // UnlockOutput. The pass is taken to have drawn the whole output unless `notesDrawn` says
  // that the caller reports what it draws itself (through Graphics' measure).
  bool LockOutput(uint32_t*& pixels, int& pitch, bool notesDrawn = false);
  void UnlockOutput();

  // Per-renderer caches of textures, sprites and fonts (internal to engine/render).
  RendererCaches& Caches() { return *_caches; }
  const std::shared_ptr<RendererLife>& Life() const { return _life; }

 protected:
  // Drops the caches and destroys the renderer before the derived class frees what the
  // renderer draws into (a window, a surface).
  void DestroyRendererNow();
  // What the software renderer draws into; null when it is not a surface in memory.
  virtual SDL_Surface* OutputSurface() const { return nullptr; }

 private:
  struct PassEntry {
    int id;
    int order;
    Pass pass;
    std::string name;
    bool coversOutput = false;
  };
  bool _timing = false;
  bool _software = false;
  std::vector<std::pair<std::string, double>> _passTimes;
  SDL_Renderer* _renderer;
  std::shared_ptr<RendererLife> _life;
  std::unique_ptr<RendererCaches> _caches;
  std::unique_ptr<Graphics> _graphics;
  std::vector<PassEntry> _passes;
  int _nextPassId = 1;
  SDL_Surface* _locked = nullptr;
  bool _lockedInPass = false;
  // What each pass drew into the output in the last frame, in drawing order.
  std::vector<std::pair<int, PixelBox>> _lastDrawn, _drawing;
  PixelBox _drawnNow;
  glm::ivec2 _lastSize{0};
  bool _drawnOutside = false, _lastDrawnOutside = true;
};

// Owns the memory surface of an OffscreenRenderContext; a base of it so that the surface is
// freed only after the renderer drawing into it.
struct OffscreenSurface {
  OffscreenSurface(int width, int height);
  ~OffscreenSurface();
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;
  SDL_Surface* surface;
};

// A software renderer on a memory surface, without a window: tests and benchmarks draw with it
// and read pixels back. Becomes current while it lives (restoring the previous one after).
class OffscreenRenderContext : private OffscreenSurface, public RenderContext {
 public:
  OffscreenRenderContext(int width, int height);
  ~OffscreenRenderContext() override;
  glm::ivec2 OutputSize() const override { return _size; }
  // RGBA bytes at a pixel of the surface.
  glm::u8vec4 PixelAt(int x, int y) const;

 protected:
  SDL_Surface* OutputSurface() const override { return surface; }

 private:
  glm::ivec2 _size;
  RenderContext* _previous;
};

}  // namespace engine
