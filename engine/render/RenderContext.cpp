/*
 * Owns an SDL renderer and runs the frame as an ordered list of drawing callbacks. While they run
 * it records the pixel box drawn by each one, and after the frame those boxes become the previous
 * frame's record, from which a later pass can tell what to repaint. On a software renderer a pass
 * can also lock the output's memory and write to it directly. Destruction follows a fixed order:
 * graphics and caches, then the life flag, then the renderer. An offscreen variant draws into a
 * memory surface for reading pixels back.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RendererCaches.h"

namespace engine {
namespace {
RenderContext* g_context = nullptr;
}

RenderContext* RenderContext::Current() { return g_context; }
void RenderContext::SetCurrent(RenderContext* context) { g_context = context; }

RenderContext::RenderContext(SDL_Renderer* renderer)
    : _renderer(renderer),
      _life(std::make_shared<RendererLife>()),
      _caches(std::make_unique<RendererCaches>()),
      _graphics(std::make_unique<Graphics>(renderer)) {
  SDL_RendererInfo info{};
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0)
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RenderContext::~RenderContext() { DestroyRendererNow(); }

void RenderContext::DestroyRendererNow() {
  if (g_context == this) g_context = nullptr;
  // The caches double as the mark of a finished teardown, so the base destructor can call this
  // again after a derived class has.
  if (!_caches) return;
  _graphics.reset();
  _caches.reset();
  // Textures still held elsewhere read as empty from here on; SDL frees them with the renderer.
  _life->alive = false;
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  _renderer = nullptr;
}

glm::ivec2 RenderContext::OutputSize() const {
  int w = 0, h = 0;
  if (_renderer != nullptr) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

// Keeps _passes sorted on insertion: adding order 500 to 0, 500, 1000 lands after the existing
// 500. Ids count up and are not reused after removal.
int RenderContext::AddPass(int order, Pass pass, std::string name) {
  int id = _nextPassId++;
  // Stable: equal orders keep the order they were added in.
  auto at = std::upper_bound(_passes.begin(), _passes.end(), order,
                             [](int o, const PassEntry& e) { return o < e.order; });
  _passes.insert(at, PassEntry{id, order, std::move(pass), std::move(name)});
  return id;
}

void RenderContext::RemovePass(int id) {
  std::erase_if(_passes, [id](const PassEntry& e) { return e.id == id; });
}

void RenderContext::SetPassCoversOutput(int id, bool covers) {
  for (auto& e : _passes)
    if (e.id == id) e.coversOutput = covers;
}

void RenderContext::DrawFrame(const Color& background) {
  if (_renderer == nullptr) return;
  glm::ivec2 size = OutputSize();
  PixelBox whole{{0, 0}, size};
  // The old boxes do not fit a resized output, so they are forgotten before passes can ask for
  // them.
  if (size != _lastSize) _lastDrawn.clear();
  // Moves the note about drawing after the last frame's passes into the value this frame's passes
  // read, then clears it to collect the next one.
  _lastDrawnOutside = _drawnOutside || size != _lastSize;
  _drawnOutside = false;
  _drawnNow = {};
  _drawing.clear();
  bool covered = std::any_of(_passes.begin(), _passes.end(),
                             [](const PassEntry& e) { return e.coversOutput; });
  // One covering pass is enough to skip the clear. With a clear, the whole output counts as drawn
  // before the first pass runs.
  if (!covered) {
    _graphics->Clear(background);
    _drawnNow = whole;
  }
  // A pass may add or remove passes (a canvas created while drawing); run a snapshot.
  auto passes = _passes;
  _passTimes.clear();
  for (auto& entry : passes) {
    _lockedInPass = false;
    _graphics->BeginMeasure(true);
    if (!_timing) {
      entry.pass(*_graphics);
    } else {
      // SDL queues draw calls; flushing makes the pass's pixels count against it.
      SDL_RenderFlush(_renderer);
      auto start = std::chrono::steady_clock::now();
      entry.pass(*_graphics);
      SDL_RenderFlush(_renderer);
      _passTimes.emplace_back(
          entry.name.empty() ? "pass " + std::to_string(entry.id) : entry.name,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    Graphics::Measure m = _graphics->EndMeasure();
    PixelBox drawn = m.Empty() ? PixelBox{} : PixelBox{m.min, m.max};
    // Direct writes bypass the Graphics measure, so their extent is unknown and the whole output
    // is assumed.
    if (_lockedInPass) drawn = whole;
    _drawing.emplace_back(entry.id, drawn);
    // Added only after the pass returns, so DrawnThisFrame tells a running pass about the clear
    // and earlier passes, not itself.
    _drawnNow = _drawnNow.Union(drawn);
  }
  _graphics->EndFrame();
  std::swap(_drawing, _lastDrawn);
  _lastSize = size;
}

bool RenderContext::OutputHoldsLastFrame() const {
  return _software && !_lastDrawn.empty() && OutputSize() == _lastSize;
}

// If the last frame ran passes 1, 2 and 3 in that order, asking about 1 joins the boxes of 2 and
// 3, and asking about 3 gives an empty box.
RenderContext::PixelBox RenderContext::DrawnLastFrameAfter(int passId) const {
  PixelBox whole{{0, 0}, _lastSize};
  if (_lastDrawnOutside) return whole;
  auto at = std::find_if(_lastDrawn.begin(), _lastDrawn.end(),
                         [passId](const auto& entry) { return entry.first == passId; });
  if (at == _lastDrawn.end()) return whole;
  PixelBox after;
  for (++at; at != _lastDrawn.end(); ++at) after = after.Union(at->second);
  return after;
}

void RenderContext::Flush() const {
  if (_renderer != nullptr) SDL_RenderFlush(_renderer);
}

bool RenderContext::LockOutput(uint32_t*& pixels, int& pitch, bool notesDrawn) {
  if (!_software || _renderer == nullptr || _locked != nullptr) return false;
  // Drawing into a texture: the output is not what is being drawn.
  if (SDL_GetRenderTarget(_renderer) != nullptr) return false;
  SDL_Surface* surface = OutputSurface();
  if (surface == nullptr || surface->format == nullptr || surface->pitch % 4 != 0) return false;
  uint32_t format = surface->format->format;
  // Blue in the low byte, red above green: the canvas's layout, with or without alpha.
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  SDL_RenderFlush(_renderer);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  // Set only once the checks above have passed; while it is set, LockOutput refuses a second lock.
  _locked = surface;
  // Sticky within a pass: one lock without notesDrawn is enough to mark the whole output.
  _lockedInPass = _lockedInPass || !notesDrawn;
  pixels = static_cast<uint32_t*>(surface->pixels);
  pitch = surface->pitch / 4;
  return true;
}

void RenderContext::UnlockOutput() {
  if (_locked == nullptr) return;
  if (SDL_MUSTLOCK(_locked)) SDL_UnlockSurface(_locked);
  _locked = nullptr;
}

bool RenderContext::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const {
  if (_renderer == nullptr) return false;
  size = OutputSize();
  rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), size.x * 4) !=
      0) {
    Log::Error(std::string("could not read the frame back: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool RenderContext::WritePng(const std::string& path, const std::vector<uint8_t>& rgba,
                             glm::ivec2 size) {
  // The surface borrows rgba's memory without copying, so rgba must outlive it and freeing the
  // surface leaves the bytes alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_ABGR8888);
  if (surface == nullptr) {
    Log::Error("screenshot \"" + path + "\": " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("could not write screenshot \"" + path + "\": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

bool RenderContext::SaveScreenshot(const std::string& path) const {
  std::vector<uint8_t> rgba;
  glm::ivec2 size;
  return ReadPixels(rgba, size) && WritePng(path, rgba, size);
}

OffscreenSurface::OffscreenSurface(int width, int height)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, TEXTURE_FORMAT)) {
  if (surface == nullptr) Log::Error(std::string("offscreen surface: ") + SDL_GetError());
}
OffscreenSurface::~OffscreenSurface() {
  if (surface != nullptr) SDL_FreeSurface(surface);
}

// Bases build in order, surface before renderer, and _previous is read before SetCurrent replaces
// it.
OffscreenRenderContext::OffscreenRenderContext(int width, int height)
    : OffscreenSurface(width, height),
      RenderContext(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr),
      _size(width, height),
      _previous(Current()) {
  SetCurrent(this);
}

OffscreenRenderContext::~OffscreenRenderContext() {
  // Runs before the base destructor, which therefore no longer finds this context current and
  // leaves the restored one in place.
  SetCurrent(_previous == this ? nullptr : _previous);
}

glm::u8vec4 OffscreenRenderContext::PixelAt(int x, int y) const {
  Flush();
  if (surface == nullptr || x < 0 || y < 0 || x >= _size.x || y >= _size.y) return {};
  auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  // Unpacks alpha from the top byte: 0xFF102030 gives (0x10, 0x20, 0x30, 0xFF).
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          static_cast<uint8_t>(p >> 24)};
}

}  // namespace engine
