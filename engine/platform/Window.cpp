/*
 * Opens an SDL window with a renderer and makes the pair the current RenderContext, remembering
 * the one before it. Create tries a hardware renderer first unless headless, then software, and
 * cleans up after itself on failure. Destruction puts the earlier context back and releases
 * renderer and window in that order.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

// The flags come from the renderer actually obtained, not from the options. `info` starts zeroed,
// so a failed query reads as no vsync, not software and an empty name.
Window::Window(SDL_Window* window, SDL_Renderer* renderer)
    : RenderContext(renderer), _window(window), _previous(Current()) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  _rendererName = info.name ? info.name : "";
  SetCurrent(this);
}

Window::~Window() {
  // Restores only while this window is still current, so a context set later stays. The inner
  // check avoids reinstalling the object being destroyed.
  if (Current() == this) SetCurrent(_previous == this ? nullptr : _previous);
  // The renderer draws into the window, so it goes first.
  SDL_Window* window = _window;
  // From here on OutputSurface returns null; the local copy keeps the handle for the last call.
  _window = nullptr;
  DestroyRendererNow();
  SDL_DestroyWindow(window);
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.headless) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (window == nullptr) {
    Log::Error(std::string("could not open the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  // Headless runs measure and screenshot the software renderer, the one every machine has.
  if (!options.headless) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, rflags);
    if (renderer == nullptr)
      Log::Warning(std::string("no hardware renderer, drawing in software: ") + SDL_GetError());
  }
  // Reached by headless runs and by a failed hardware attempt alike.
  if (renderer == nullptr)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) {
    Log::Error(std::string("could not create a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<Window>(new Window(window, renderer));
}

glm::ivec2 Window::OutputSize() const { return RenderContext::OutputSize(); }

float Window::PixelsPerPoint() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  glm::ivec2 out = OutputSize();
  // A window 540 points wide with 1080 pixels of output gives 2; a zero width gives 1 instead of
  // dividing by zero.
  return w > 0 ? static_cast<float>(out.x) / w : 1.0f;
}

SDL_Surface* Window::OutputSurface() const {
  // SDL's software renderer draws into the window's surface; a hardware one has none to share.
  return _software && _window != nullptr ? SDL_GetWindowSurface(_window) : nullptr;
}

void Window::Present() {
  if (Renderer() != nullptr) SDL_RenderPresent(Renderer());
}

}  // namespace engine
