#pragma once
// The game's window and its renderer: hardware accelerated with vsync when the system has it,
// SDL's software renderer otherwise (and always in headless runs, where the window lives on
// SDL's offscreen driver). It is the current RenderContext while it lives.
#include <memory>
#include <string>

#include "engine/render/RenderContext.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Fuel Hub";
  int width = 540;
  int height = 960;
  bool headless = false;
  bool vsync = true;
};

class Window : public RenderContext {
 public:
  // Null (logged with SDL's reason) when no window or renderer could be made. SDL's video
  // subsystem must be initialised.
  static std::unique_ptr<Window> Create(const WindowOptions& options);
  ~Window() override;

  SDL_Window* Handle() const { return _window; }
  bool IsVsynced() const { return _vsync; }
  bool IsSoftware() const { return _software; }
  const std::string& RendererName() const { return _rendererName; }
  glm::ivec2 OutputSize() const override;
  // Window points to output pixels (differs on dense displays).
  float PixelsPerPoint() const;
  void Present();

 protected:
  SDL_Surface* OutputSurface() const override;

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer);
  SDL_Window* _window;
  bool _vsync = false;
  bool _software = false;
  std::string _rendererName;
  RenderContext* _previous = nullptr;
};

}  // namespace engine
