/*
 * Wraps SDL textures of the current renderer and, for some, keeps their pixels in ordinary memory
 * as well. That buffer has two uses: FromPixels fills it with premultiplied pixels and row spans
 * for sprites, while UpdateMemoryCopy refills it with pixels its owner supplies, and _fromMemory
 * tells the two apart. Handle gives null once the renderer is gone, and the methods that work on
 * an existing texture go through it. Render textures read themselves back by becoming the
 * renderer's target for a moment and then restoring the previous one.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RendererCaches.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine {

// Takes ownership of `texture` and shares the current renderer's life flag, so it must run while
// the renderer that made the texture is current.
Texture::Texture(SDL_Texture* texture, glm::ivec2 size, std::string name)
    : _texture(texture), _size(size), _name(std::move(name)) {
  if (auto* context = RenderContext::Current()) _life = context->Life();
}

Texture::~Texture() {
  // SDL frees a renderer's textures along with it, so destroying one afterwards would touch freed
  // memory.
  if (_texture != nullptr && _life && _life->alive) SDL_DestroyTexture(_texture);
}

SDL_Texture* Texture::Handle() const { return _life && _life->alive ? _texture : nullptr; }

void Texture::SetOpaque(bool opaque) {
  _opaque = opaque;
  if (SDL_Texture* t = Handle())
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Texture::UpdateMemoryCopy(const uint32_t* pixels, int pitch, glm::ivec2 min, glm::ivec2 max) {
  min = glm::max(min, glm::ivec2(0));
  max = glm::min(max, _size);
  if (!_fromMemory) {
    // Blended as SDL blends textures with alpha: one without (a frame in the window's own
    // format) is blended by other rules, and stays with SDL.
    Uint32 format = 0;
    SDL_Texture* handle = Handle();
    if (handle == nullptr || SDL_QueryTexture(handle, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
      return;
    // Textures made from pixels keep their copy for the world's rasteriser; this one is new.
    _cpu.assign(static_cast<size_t>(_size.x) * _size.y, 0u);
    // The spans described the pixels just replaced and would be wrong for the new ones.
    _spans.clear();
    _fromMemory = true;
  }
  // Tested only after the switch above, so an empty area still turns memory drawing on without
  // reading `pixels`. KeepMemoryCopy relies on this when it passes null.
  if (min.x >= max.x || min.y >= max.y) return;
  for (int y = min.y; y < max.y; ++y)
    std::memcpy(_cpu.data() + static_cast<size_t>(y) * _size.x + min.x,
                pixels + static_cast<ptrdiff_t>(y - min.y) * pitch,
                sizeof(uint32_t) * static_cast<size_t>(max.x - min.x));
}

void Texture::DropMemoryCopy() {
  // Leaves alone the premultiplied copy of a texture made from pixels, which the world's
  // rasteriser still needs.
  if (!_fromMemory) return;
  _fromMemory = false;
  _cpu.clear();
  _cpu.shrink_to_fit();
}

namespace {
SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* source) {
  // Conversion makes a second surface, freed here; `source` still belongs to the caller.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, TEXTURE_FORMAT, 0);
  if (converted == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted);
  SDL_FreeSurface(converted);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}
}  // namespace

// Textures loaded here have no CPU pixels, so WorldDrawList::RasteriseItem skips them and only
// drawing through SDL shows them.
std::shared_ptr<Texture> Texture::Load(const std::string& resourcePath) {
  auto* context = RenderContext::Current();
  if (context == nullptr) return nullptr;
  auto& caches = context->Caches();
  if (auto it = caches.textures.find(resourcePath); it != caches.textures.end()) return it->second;
  auto file = Resources::PathOf(resourcePath, ".png");
  SDL_Surface* surface = IMG_Load(file.string().c_str());
  std::shared_ptr<Texture> texture;
  if (surface == nullptr) {
    Log::Error("texture \"" + resourcePath + "\" (" + file.string() + "): " + IMG_GetError());
  } else {
    SDL_Texture* handle = UploadSurface(context->Renderer(), surface);
    if (handle == nullptr) {
      Log::Error("texture \"" + resourcePath + "\": " + SDL_GetError());
    } else {
      // The constructor is protected, out of reach of std::make_shared, hence the plain `new`.
      texture.reset(new Texture(handle, {surface->w, surface->h}, resourcePath));
    }
    SDL_FreeSurface(surface);
  }
  // A failure is kept too, so a missing file is reported once rather than every frame.
  caches.textures[resourcePath] = texture;
  return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             std::string name) {
  auto* context = RenderContext::Current();
  if (context == nullptr || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* handle = SDL_CreateTexture(context->Renderer(), TEXTURE_FORMAT,
                                          SDL_TEXTUREACCESS_STATIC, width, height);
  if (handle == nullptr) {
    Log::Error("texture \"" + name + "\": " + SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint8_t* p = rgba + i * 4;
    // Bytes 10 20 30 FF (hex) become 0xFF102030. SDL receives this straight-alpha form; the CPU
    // copy below is premultiplied from the same bytes.
    argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
  SDL_UpdateTexture(handle, nullptr, argb.data(), width * 4);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  auto texture = std::shared_ptr<Texture>(new Texture(handle, {width, height}, std::move(name)));
  texture->_cpu.resize(argb.size());
  SoftwareCanvas::Premultiply(rgba, texture->_cpu.data(), argb.size());
  texture->_spans.resize(height);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = texture->_cpu.data() + static_cast<size_t>(y) * width;
    // Alphas 0, 128, 255, 255, 64, 0 give visible columns [1, 5) and the opaque run [2, 4). In a
    // fully transparent row all four ends equal the width.
    int vb = 0, ve = width;
    while (vb < width && (row[vb] >> 24) == 0) ++vb;
    while (ve > vb && (row[ve - 1] >> 24) == 0) --ve;
    // The longest opaque run; the pixels around it are blended.
    int bestBegin = vb, bestEnd = vb;
    for (int x = vb; x < ve;) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      int start = x;
      while (x < ve && (row[x] >> 24) == 255) ++x;
      // The strict comparison keeps the first of equally long runs. Shorter opaque runs outside
      // the chosen one go through blending, which costs time but changes no pixel.
      if (x - start > bestEnd - bestBegin) bestBegin = start, bestEnd = x;
    }
    // Columns are stored in 16 bits, so the width must not exceed 32767.
    texture->_spans[y] = {int16_t(vb), int16_t(bestBegin), int16_t(bestEnd), int16_t(ve)};
  }
  return texture;
}

std::shared_ptr<Texture> Texture::CreateStreaming(int width, int height, std::string name) {
  auto* context = RenderContext::Current();
  if (context == nullptr || width <= 0 || height <= 0) return nullptr;
  // A window surface without alpha (XRGB, same layout as ARGB) takes the texture in its own
  // format, so presenting it is a row copy instead of a per-pixel conversion of the frame.
  Uint32 format = TEXTURE_FORMAT;
  if (SDL_Window* window = SDL_RenderGetWindow(context->Renderer()))
    if (SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) format = SDL_PIXELFORMAT_RGB888;
  SDL_Texture* handle =
      SDL_CreateTexture(context->Renderer(), format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (handle == nullptr) {
    Log::Error("texture \"" + name + "\": " + SDL_GetError());
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(handle, {width, height}, std::move(name)));
}

// The outputs are set only on success, and each success needs an Unlock to hand the pixels to SDL.
// Locked memory is for writing: it need not hold the previous frame, so the caller fills all of
// it.
bool Texture::Lock(uint32_t*& pixels, int& pitch) {
  SDL_Texture* t = Handle();
  void* raw = nullptr;
  int bytes = 0;
  if (t == nullptr || SDL_LockTexture(t, nullptr, &raw, &bytes) != 0) return false;
  pixels = static_cast<uint32_t*>(raw);
  // SDL gives the pitch in bytes: 2160 becomes 540 pixels.
  pitch = bytes / 4;
  return true;
}

void Texture::Unlock() {
  if (SDL_Texture* t = Handle()) SDL_UnlockTexture(t);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
  auto* context = RenderContext::Current();
  if (context == nullptr || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* handle = SDL_CreateTexture(context->Renderer(), TEXTURE_FORMAT,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (handle == nullptr) {
    Log::Error("render texture \"" + name + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<RenderTexture>(
      new RenderTexture(handle, {width, height}, std::move(name)));
}

bool RenderTexture::StraightenAlpha() { return StraightenAlpha({0, 0}, _size); }

// Run this once after each redraw: a second pass over the same pixels would divide by alpha again
// and brighten the translucent ones.
bool RenderTexture::StraightenAlpha(glm::ivec2 min, glm::ivec2 max) {
  auto* context = RenderContext::Current();
  SDL_Texture* handle = Handle();
  if (context == nullptr || handle == nullptr) return false;
  min = glm::max(min, glm::ivec2(0));
  max = glm::min(max, _size);
  if (min.x >= max.x || min.y >= max.y) return true;
  SDL_Rect area{min.x, min.y, max.x - min.x, max.y - min.y};
  SDL_Renderer* renderer = context->Renderer();
  // Kept between calls to save an allocation per redraw; the resize makes it exactly the area's
  // size, so the loop below meets no stale pixels.
  thread_local std::vector<uint32_t> pixels;
  pixels.resize(static_cast<size_t>(area.w) * area.h);
  int pitch = area.w * 4;
  // Pixels are read from the renderer's target: this one for the moment, whatever is pushed.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  bool read = SDL_SetRenderTarget(renderer, handle) == 0 &&
              SDL_RenderReadPixels(renderer, &area, TEXTURE_FORMAT, pixels.data(), pitch) == 0;
  // Restored whether or not the read worked, so later drawing does not land in this texture.
  SDL_SetRenderTarget(renderer, previous);
  if (!read) return false;
  bool changed = false;
  for (uint32_t& p : pixels) {
    uint32_t a = p >> 24;
    if (a == 255) continue;
    changed = true;
    // Nothing can be recovered from zero alpha, and dividing by it must be avoided.
    if (a == 0) {
      p = 0;
      continue;
    }
    // Divides with rounding: a channel of 64 at alpha 128 becomes (16320 + 64) / 128 = 128. A
    // channel slightly above its alpha would pass 255 and spill into its neighbour, so it is
    // capped.
    auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    p = (a << 24) | (straight((p >> 16) & 255) << 16) | (straight((p >> 8) & 255) << 8) |
        straight(p & 255);
  }
  // The copy is refreshed even when every pixel was opaque, since the drawing itself may be new;
  // only the upload to SDL can be skipped then.
  if (_fromMemory) UpdateMemoryCopy(pixels.data(), area.w, min, max);
  return !changed || SDL_UpdateTexture(handle, &area, pixels.data(), pitch) == 0;
}

bool RenderTexture::ReadPixels(std::vector<uint32_t>& argb) const {
  auto* context = RenderContext::Current();
  SDL_Texture* handle = Handle();
  if (context == nullptr || handle == nullptr) return false;
  SDL_Renderer* renderer = context->Renderer();
  // Resized before the read, so on failure `argb` has the full size but no meaningful picture.
  argb.resize(static_cast<size_t>(_size.x) * _size.y);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  bool read =
      SDL_SetRenderTarget(renderer, handle) == 0 &&
      SDL_RenderReadPixels(renderer, nullptr, TEXTURE_FORMAT, argb.data(), _size.x * 4) == 0;
  SDL_SetRenderTarget(renderer, previous);
  return read;
}

}  // namespace engine
