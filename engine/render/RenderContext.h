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
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

struct SDL_Renderer;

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

  using Pass = std::function<void(Graphics&)>;
  // Returns an id for RemovePass.
  int AddPass(int order, Pass pass);
  void RemovePass(int id);
  // Clears to `background` and runs every pass; the platform calls it once per frame.
  void DrawFrame(const struct Color& background);

  // Per-renderer caches of textures, sprites and fonts (internal to engine/render).
  RendererCaches& Caches() { return *_caches; }
  const std::shared_ptr<RendererLife>& Life() const { return _life; }

 private:
  struct PassEntry {
    int id;
    int order;
    Pass pass;
  };
  SDL_Renderer* _renderer;
  std::shared_ptr<RendererLife> _life;
  std::unique_ptr<RendererCaches> _caches;
  std::unique_ptr<Graphics> _graphics;
  std::vector<PassEntry> _passes;
  int _nextPassId = 1;
};

// A software renderer on a memory surface, without a window: tests and benchmarks draw with it
// and read pixels back. Becomes current while it lives (restoring the previous one after).
class OffscreenRenderContext : public RenderContext {
 public:
  OffscreenRenderContext(int width, int height);
  ~OffscreenRenderContext() override;
  glm::ivec2 OutputSize() const override { return _size; }
  // RGBA bytes at a pixel of the surface.
  glm::u8vec4 PixelAt(int x, int y) const;
  // Writes the surface as PNG; false (logged) on failure.
  bool SavePng(const std::string& path) const;

 private:
  OffscreenRenderContext(struct SDL_Surface* surface, int width, int height);
  struct SDL_Surface* _surface;
  glm::ivec2 _size;
  RenderContext* _previous;
};

}  // namespace engine
