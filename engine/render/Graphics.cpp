/*
 * Draws rectangles, gradients, rounded shapes, shadows, textures and text through one SDL
 * renderer, under stacks of clips, alphas and render targets. A draw folds the current alpha into
 * its colour, culls against the current clip, reports the pixels it touches to the measures in
 * force and then takes the cheapest path open to it: a cached coloured image, a direct blend into
 * the output's memory, or a plain SDL call. The faster paths answer false when they cannot serve,
 * and the caller falls through to the next. Masks and glyph images live in the render context's
 * caches; coloured shape images belong to the Graphics itself.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/Raster.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RendererCaches.h"
#include "engine/render/ShapeImageCache.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// The state behind the drawing calls. Each stack keeps finished values, not steps: a clip is
// already intersected with the one below it and an alpha already multiplied, so reading the
// current one is a look at the top.
struct Graphics::Impl {
  struct TargetState {
    // The target that was current before the push (null for the renderer's own output), with the
    // clips that were in force on it.
    RenderTexture* target;
    std::vector<Rect> clips;
  };
  std::vector<Rect> clips;
  std::vector<float> alphas;
  std::vector<TargetState> targets;  // the enclosing targets' states while one is pushed
  RenderTexture* target = nullptr;
  // Turns on the cached-image paths and, through OutputInMemory, the direct blends. The
  // constructor sets it for a software renderer.
  bool shapeImages = false;
  ShapeImageCache shapes;
  // Measures in force, innermost last: each notes what is drawn into the target that was
  // current when it began.
  struct ActiveMeasure {
    // How many targets were pushed when the measure began. Draws at another depth land in another
    // surface with its own coordinates, so Measured skips them.
    int depth;
    // False for a dry run: draws at this depth are noted but not carried out.
    bool draws;
    Graphics::Measure measure;
  };
  std::vector<ActiveMeasure> measures;
  // Mask textures are only valid for the renderer that made them; kept in its context.
  RendererCaches* Caches() const {
    // Null while no render context is current; the mask and glyph methods then return without
    // drawing.
    auto* context = RenderContext::Current();
    return context ? &context->Caches() : nullptr;
  }
};

namespace {
// Caps the mask sizes: a rounded mask of radius 160 is 323 pixels square, and a shadow mask with
// softness 48 as well reaches 705.
constexpr int MAX_MASK_RADIUS = 160;
constexpr int MAX_SHADOW_SOFTNESS = 48;
// Frames a glyph set may go undrawn before EndFrame drops it.
constexpr uint64_t TEXT_KEEP_FRAMES = 240;

SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
// Rounds outwards, so that a partly covered pixel counts as covered: x 1.2 with width 3 runs from
// 1 to 5 and gives width 4.
SDL_Rect ToI(const Rect& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Uploads the raster's pixels as a texture; `bytes` has to outlive the FromPixels call that reads
// from it.
std::shared_ptr<Texture> MakeMask(Raster& raster, const std::string& name) {
  auto bytes = raster.Rgba8();
  return Texture::FromPixels(raster.Width(), raster.Height(), bytes.data(), name);
}

// A white rounded square whose 9-slice borders are radius + 1 pixels.
Texture* RoundedMask(RendererCaches& caches, int radius) {
  // Built on first use and kept by the caches, which own the texture; callers get a bare pointer.
  // Radius 8 gives borders of 9 and a 19 pixel square, the odd pixel being the stretched middle.
  auto& slot = caches.roundedMasks[radius];
  if (!slot) {
    int border = radius + 1;
    int size = border * 2 + 1;
    Raster r(size, size);
    r.FillRoundedRect({0, 0}, {float(size), float(size)}, float(radius), Color::White());
    slot = MakeMask(r, "rounded mask");
  }
  return slot.get();
}

// A white ring lying inside the edge of a rounded square. The border has to hold the larger of
// radius and thickness, or part of the ring's corner or side would fall into the stretched middle.
Texture* RingMask(RendererCaches& caches, int radius, int thickness) {
  auto& slot = caches.ringMasks[{radius, thickness}];
  if (!slot) {
    int border = std::max(radius, thickness) + 1;
    int size = border * 2 + 1;
    Raster r(size, size);
    float t = float(thickness);
    r.Fill(
        [&](glm::vec2 p) {
          float d =
              Raster::RoundedRectDistance(p, {0, 0}, {float(size), float(size)}, float(radius));
          // Turns the distance to the outline into the distance to a band from the edge to `t`
          // inside it. With t = 2, d = -1 gives -1 (mid-band), d = 0 and d = -2 give 0 (its two
          // edges) and d = -3 gives 1, outside the band again.
          return std::abs(d + t * 0.5f) - t * 0.5f;
        },
        Color::White());
    slot = MakeMask(r, "ring mask");
  }
  return slot.get();
}

// Border is radius + 4 * softness: the blur outside the edge, the corner and the blur inside,
// so the stretched middle of the 9-slice is fully opaque.
Texture* ShadowMask(RendererCaches& caches, int radius, int softness) {
  auto& slot = caches.shadowMasks[{radius, softness}];
  // Radius 6 and softness 4 give a border of 22 and a 45 pixel square. The solid shape starts 8
  // pixels in, its corner ends at 14, and the remaining 8 pixels leave room for the blur on the
  // inner side.
  if (!slot) {
    int border = radius + 4 * softness;
    int size = border * 2 + 1;
    float edge = 2.0f * softness;
    Raster r(size, size);
    r.FillRoundedRect({edge, edge}, {size - edge, size - edge}, float(radius), Color::White());
    r.Blur(float(softness));
    slot = MakeMask(r, "shadow mask");
  }
  return slot.get();
}
}  // namespace

namespace {
// Part of the cache key, so that images of different shapes with equal sizes and colours stay
// apart.
enum ShapeImageKind { SHADOW_IMAGE = 1, CORNER_IMAGE, RING_IMAGE, SOLID_IMAGE, ROUNDED_IMAGE };

// Packs a colour as 0xAARRGGBB, the layout the pixel loops and cache keys here share: opaque red
// is 0xFFFF0000.
uint32_t Argb(const Color& c) {
  return (uint32_t(Color::Byte(c.a)) << 24) | (uint32_t(Color::Byte(c.r)) << 16) |
         (uint32_t(Color::Byte(c.g)) << 8) | Color::Byte(c.b);
}

// Where pixel `i` of a `length`-long 9-slice of `mask` (a square of 2 * border + 1 pixels whose
// middle row and column are the stretched part) reads from: the borders one to one, the middle
// from the single middle pixel, which is what SDL's nearest stretch of that pixel gives.
int SliceSource(int i, int length, int border) {
  // With a border of 5 (an 11 pixel mask) and a length of 20, pixels 0 to 4 read 0 to 4, pixels 5
  // to 14 read 5, and pixels 15 to 19 read 6 to 10.
  if (i < border) return i;
  if (i >= length - border) return 2 * border + 1 - (length - i);
  return border;
}

// The 9-slice of a white mask at `size`, coloured as SDL's modulated copy colours it: white
// takes the tint's colour and the mask's alpha is scaled by the tint's (truncating, as SDL).
Texture* TintedSlices(ShapeImageCache& cache, SDL_Renderer* renderer,
                      const ShapeImageCache::Key& key, const Texture& mask, int border) {
  // The lambda builds the image when the cache has none for this key. The key's width, height and
  // colour are the only description of the result it uses, so they must match what the caller
  // wants drawn.
  return cache.Get(key, [&]() -> std::shared_ptr<Texture> {
    const uint32_t* px = mask.CpuPixels();
    int n = mask.Size().x;
    // SliceSource is only right for a square mask of 2 * border + 1 pixels that still has its
    // pixels in memory; otherwise no image is made and the caller draws another way.
    if (px == nullptr || n != 2 * border + 1 || mask.Size().y != n) return nullptr;
    int w = key.width, h = key.height;
    std::vector<int> columns(static_cast<size_t>(w));
    // The column mapping is the same for each row, so it is worked out once.
    for (int x = 0; x < w; ++x) columns[x] = SliceSource(x, w, border);
    uint32_t rgb = key.argb & 0xFFFFFFu, tintA = key.argb >> 24;
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = px + static_cast<size_t>(SliceSource(y, h, border)) * n;
      uint32_t* o = out.data() + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        // Integer division truncates: mask alpha 128 under tint alpha 128 gives 16384 / 255 = 64.
        uint32_t a = ((row[columns[x]] >> 24) * tintA) / 255;
        // A fully clear pixel is stored as zero, without the tint's colour.
        o[x] = a == 0 ? 0 : (a << 24) | rgb;
      }
    }
    return ShapeImageCache::Upload(renderer, w, h, out);
  });
}

// Replaces each rect of `pieces` by the parts of it outside `hole` (up to four).
void SubtractRect(std::vector<SDL_Rect>& pieces, const SDL_Rect& hole) {
  if (hole.w <= 0 || hole.h <= 0) return;
  // The count is taken before anything is added: the new pieces already lie outside the hole and
  // need no second look.
  size_t count = pieces.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy, because push_back below may move the vector's storage.
    SDL_Rect p = pieces[i], cut{};
    if (!SDL_IntersectRect(&p, &hole, &cut)) continue;
    // The cut piece is emptied in place, not erased, which keeps the indices steady. Users of the
    // list must skip empty rects.
    pieces[i] = {};
    auto add = [&](int x, int y, int w, int h) {
      if (w > 0 && h > 0) pieces.push_back({x, y, w, h});
    };
    // Full-width strips above and below the cut, then what is left beside it, so no two parts
    // overlap. A 10 x 10 piece at the origin with a hole {2, 3, 4, 5} leaves {0, 0, 10, 3}, {0, 8,
    // 10, 2}, {0, 3, 2, 5} and {6, 3, 4, 5}: 80 of its 100 pixels.
    add(p.x, p.y, p.w, cut.y - p.y);
    add(p.x, cut.y + cut.h, p.w, p.y + p.h - cut.y - cut.h);
    add(p.x, cut.y, cut.x - p.x, cut.h);
    add(cut.x + cut.w, cut.y, p.x + p.w - cut.x - cut.w, cut.h);
  }
}

// What FillRoundedRect(rect, radius) covers with opaque fills (its cross between the corners),
// for a shadow drawn under it to leave out.
int OpaqueCross(const Rect& rect, int radius, SDL_Rect out[2]) {
  // Must snap and size its borders exactly as FillRoundedRect does, or the shadow would show a gap
  // or be drawn needlessly along the edge. A 100 x 40 rect at the origin with radius 8 gives {9,
  // 0, 82, 40} and {0, 9, 100, 22}.
  Rect d = Rect::FromMinMax(glm::round(rect.Min()), glm::round(rect.Max()));
  int b = radius + 1;
  int x = int(d.x), y = int(d.y), w = int(d.w), h = int(d.h);
  // Zero when the rect has square corners or is too small for its borders, in which case nothing
  // is left out of the shadow.
  if (radius == 0 || w < 2 * b || h < 2 * b) return 0;
  out[0] = {x + b, y, w - 2 * b, h};
  out[1] = {x, y + b, w, h - 2 * b};
  return 2;
}
}  // namespace

// The shape images are switched on for software renderers, where a plain copy is much cheaper than
// a stretched or modulated one. A null renderer leaves them off.
Graphics::Graphics(SDL_Renderer* renderer) : _renderer(renderer), _impl(std::make_unique<Impl>()) {
  SDL_RendererInfo info{};
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0)
    _impl->shapeImages = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
Graphics::~Graphics() = default;

// Draws a coloured 9-slice as unscaled copies of one cached image. True means the shape is dealt
// with, including when nothing of it is visible; false means nothing was drawn and the caller must
// use DrawSliced. `radius` and `extra` serve to tell masks apart in the key, and `covered` lists
// target pixels to leave out.
bool Graphics::CopySliced(int kind, const Texture& mask, int border, int radius, int extra,
                          const Rect& dst, Color color, bool skipCenter,
                          std::span<const SDL_Rect> covered) {
  Color tint = color.WithAlpha(color.a * CurrentAlpha());
  Rect clip = CurrentClip();
  if (tint.a <= 0 || clip.Empty()) return true;
  if (dst.w < 1 || dst.h < 1 || mask.CpuPixels() == nullptr) return false;
  // The piece edges DrawSliced snaps to, borders shrunk evenly on a rect thinner than them.
  float b = float(border);
  // With a border of 9, a rect 10 pixels wide scales it by 10 / 18 to 5 pixels on each side, which
  // leaves the middle column empty.
  float l = b * std::min(1.0f, dst.w / (2 * b)), t = b * std::min(1.0f, dst.h / (2 * b));
  int x[4] = {int(std::round(dst.x)), int(std::round(dst.x + l)),
              int(std::round(dst.x + dst.w - l)), int(std::round(dst.x + dst.w))};
  int y[4] = {int(std::round(dst.y)), int(std::round(dst.y + t)),
              int(std::round(dst.y + dst.h - t)), int(std::round(dst.y + dst.h))};
  int w = x[3] - x[0], h = y[3] - y[0];
  // Rounding can leave no pixels or put the inner edges in the wrong order; such rects are left to
  // DrawSliced.
  if (w <= 0 || h <= 0 || x[2] < x[1] || y[2] < y[1]) return false;
  // Makes the edges relative to the image. It runs from the last to the first because entry 0 is
  // what is subtracted and turns to zero itself.
  for (int i = 3; i >= 0; --i) x[i] -= x[0], y[i] -= y[0];
  // All four borders kept their full size after snapping, so mask pixels map one to one and the
  // image can be computed without SDL.
  bool exact = x[1] == border && w - x[2] == border && y[1] == border && h - y[2] == border;
  const uint32_t* px = mask.CpuPixels();
  int n = mask.Size().x;
  // A clear middle pixel stretches to a clear middle, as in a ring, so that area can be left out
  // of the copies altogether.
  bool clearMiddle = (px[static_cast<size_t>(border) * n + border] >> 24) == 0;
  bool hollow = (skipCenter || clearMiddle) && x[2] > x[1] && y[2] > y[1];
  // Holds the snapped inner edges but not the position: equal shapes elsewhere share one image,
  // while those that snap differently get their own.
  ShapeImageCache::Key key{kind, w, h, radius, extra, {x[1], y[1], x[2], y[2]}, Argb(tint)};
  Texture* image = nullptr;
  if (exact) {
    image = TintedSlices(_impl->shapes, _renderer, key, mask, border);
  } else {
    // Shrunk borders are scaled copies: SDL draws them once into an image of their own, so
    // its sampling is kept, and the image is copied unscaled from then on.
    image = _impl->shapes.Get(key, [&]() -> std::shared_ptr<Texture> {
      auto target = RenderTexture::Create(w, h, "shape image");
      if (!target) return nullptr;
      // Pushing the target sets the caller's clips aside and moves to another measure depth. The
      // image is therefore painted whole, and painted even while a dry measure runs outside.
      PushTarget(target.get());
      Clear(Color::Clear());
      float sx[4] = {0, b, float(n) - b, float(n)};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          Rect from{sx[i], sx[j], sx[i + 1] - sx[i], sx[j + 1] - sx[j]};
          Rect to{float(x[i]), float(y[j]), float(x[i + 1] - x[i]), float(y[j + 1] - y[j])};
          if (to.Empty() || (hollow && i == 1 && j == 1)) continue;
          // Takes `color`, not `tint`: DrawTexture applies the alpha stack itself, and PushTarget
          // leaves that stack in force.
          DrawTexture(&mask, &from, to, color);
        }
      // Blending onto a clear target leaves colours already multiplied by their alpha; blending
      // the image later would multiply them again. If they cannot be straightened, the image is
      // not used.
      bool straight = target->StraightenAlpha();
      PopTarget();
      return straight ? target : nullptr;
    });
  }
  if (image == nullptr || image->Handle() == nullptr) return false;
  // The same rounding as x[0] and y[0] above, before those were made relative.
  int ox = int(std::round(dst.x)), oy = int(std::round(dst.y));
  // Pieces in target pixels, cut to the clip and with what lies under `covered` left out.
  thread_local std::vector<SDL_Rect> pieces;
  // The vector is kept between calls to spare allocations, so it still holds the last call's
  // pieces.
  pieces.clear();
  if (hollow) {
    // Four bands around the empty middle: full-width top and bottom, then left and right between
    // them.
    pieces.push_back({ox, oy, w, y[1]});
    pieces.push_back({ox, oy + y[2], w, h - y[2]});
    pieces.push_back({ox, oy + y[1], x[1], y[2] - y[1]});
    pieces.push_back({ox + x[2], oy + y[1], w - x[2], y[2] - y[1]});
  } else {
    pieces.push_back({ox, oy, w, h});
  }
  SDL_Rect visible = ToI(clip);
  // Clipped here and not left to SDL, so that the holes, the measures and the copies all work on
  // the visible pixels.
  for (SDL_Rect& piece : pieces)
    if (!SDL_IntersectRect(&piece, &visible, &piece)) piece = {};
  for (const SDL_Rect& hole : covered) SubtractRect(pieces, hole);
  for (const SDL_Rect& to : pieces) {
    if (to.w <= 0 || to.h <= 0) continue;
    // The image is unscaled, so the matching source is the target rect moved back by the shape's
    // origin.
    SDL_Rect from{to.x - ox, to.y - oy, to.w, to.h};
    if (Measured(to.x, to.y, to.x + to.w, to.y + to.h, false)) continue;
    SDL_RenderCopy(_renderer, image->Handle(), &from, &to);
  }
  return true;
}

// Fills with an opaque colour by copying a cached tile. FillRect calls it with the alpha stack
// already applied and alpha at least 1. False means there is no tile and nothing was drawn; a fill
// that is clipped away counts as done.
bool Graphics::CopySolid(const Rect& rect, Color color) {
  // SDL 2.26 fills at about a fifth of the speed it copies, so an opaque fill is a copy of
  // tiles of its colour. The rect is whole pixels the way SDL's software fill truncates it.
  constexpr int TILE_W = 1024, TILE_H = 32;
  // Alpha is forced to full, so a solid colour's key can never equal the all-zero colour ClearRect
  // uses for its tile of the same kind and size.
  uint32_t argb = Argb(color) | 0xFF000000u;
  ShapeImageCache::Key key{SOLID_IMAGE, TILE_W, TILE_H, 0, 0, {}, argb};
  Texture* tile = _impl->shapes.Get(key, [&]() -> std::shared_ptr<Texture> {
    std::vector<uint32_t> pixels(size_t{TILE_W} * TILE_H, argb);
    auto image = ShapeImageCache::Upload(_renderer, TILE_W, TILE_H, pixels);
    if (image) image->SetOpaque(true);
    return image;
  });
  if (tile == nullptr || tile->Handle() == nullptr) return false;
  // A fraction of a pixel still fills one whole pixel: width 0.4 truncates to 0 and is raised to
  // 1.
  SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y),
                std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
  SDL_Rect clip = ToI(CurrentClip());
  if (!SDL_IntersectRect(&area, &clip, &area)) return true;
  if (Measured(area.x, area.y, area.x + area.w, area.y + area.h, false)) return true;
  // The last tile in each direction is cut to what remains: 2500 x 40 pixels take widths of 1024,
  // 1024 and 452 and heights of 32 and 8, six copies in all.
  for (int y = area.y; y < area.y + area.h; y += TILE_H)
    for (int x = area.x; x < area.x + area.w; x += TILE_W) {
      SDL_Rect to{x, y, std::min(TILE_W, area.x + area.w - x),
                  std::min(TILE_H, area.y + area.h - y)};
      SDL_Rect from{0, 0, to.w, to.h};
      SDL_RenderCopy(_renderer, tile->Handle(), &from, &to);
    }
  return true;
}

// Switching off also drops the images held so far; they are built again on demand once it is
// switched back on.
void Graphics::SetShapeImages(bool enabled) {
  _impl->shapeImages = enabled;
  if (!enabled) _impl->shapes.Clear();
}
bool Graphics::ShapeImages() const { return _impl->shapeImages; }

// The size of the pushed target if there is one, otherwise of the renderer's output; 0 x 0 without
// a renderer, which makes the default clip empty.
glm::ivec2 Graphics::TargetSize() const {
  if (_impl->target != nullptr) return _impl->target->Size();
  int w = 0, h = 0;
  if (_renderer != nullptr) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

namespace {
// Multiplies the colour's alpha, unlike the member of the same name that it calls, which is handed
// the finished value.
Color WithAlpha(const Color& c, float alpha) { return c.WithAlpha(c.a * alpha); }
}  // namespace

// Use once per colour on its way to the screen. Methods that pass a colour on to FillRect,
// DrawTexture or DrawGeometry hand it over as it came, or the alpha stack would count twice.
#define FH_ALPHA(c) WithAlpha((c), CurrentAlpha())

void Graphics::Clear(Color color) {
  if (_renderer == nullptr) return;
  glm::ivec2 size = TargetSize();
  if (Measured(0, 0, size.x, size.y, false)) return;
  // A clear replaces the whole target whatever clip is in force, so the clip is lifted here and
  // put back by ApplyClip. The colour is written as given, without the alpha stack.
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, Color::Byte(color.r), Color::Byte(color.g),
                         Color::Byte(color.b), Color::Byte(color.a));
  SDL_RenderClear(_renderer);
  ApplyClip();
}

// True when pixels may be written straight into the output: no target is pushed, the context draws
// in software, and this Graphics is the context's own. Another instance must not write to that
// context's output.
bool Graphics::OutputInMemory() const {
  auto* context = RenderContext::Current();
  return _impl->shapeImages && _impl->target == nullptr && context != nullptr &&
         context->IsSoftware() && &context->GetGraphics() == this;
}

// Blends a translucent fill directly into the output. False means the caller still has to draw it;
// true also covers a fill that is clipped away or held back by a dry measure.
bool Graphics::BlendFillInMemory(const Rect& rect, Color color) {
  if (!OutputInMemory()) return false;
  // The pixels SDL's software fill covers: the corner truncated, the size too (at least one).
  SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y),
                std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
  SDL_Rect clip = ToI(CurrentClip());
  if (!SDL_IntersectRect(&area, &clip, &area)) return true;
  // Asked before locking, so a dry measure returns with no lock to release.
  if (Measured(area.x, area.y, area.x + area.w, area.y + area.h, false)) return true;
  uint32_t* pixels = nullptr;
  int pitch = 0;
  auto* context = RenderContext::Current();
  if (!context->LockOutput(pixels, pitch, true)) return false;
  SoftwareCanvas canvas(pixels, pitch, context->OutputSize());
  canvas.BlendRect({area.x, area.y}, {area.x + area.w, area.y + area.h}, Argb(color));
  context->UnlockOutput();
  return true;
}

// Blends an unscaled piece of a texture's memory copy into the output. `tint` already carries the
// alpha stack. False, which can also come from Composite declining, sends DrawTexture on to SDL.
bool Graphics::DrawFromMemory(const Texture& texture, const SDL_Rect& source, const Rect& dst,
                              Color tint) {
  if (!texture.DrawsFromMemory() || !OutputInMemory()) return false;
  glm::ivec2 size = texture.Size();
  // Only what is a plain copy in SDL too: whole pixels, unscaled, inside the texture.
  int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  if (float(x) != dst.x || float(y) != dst.y || dst.w != float(source.w) ||
      dst.h != float(source.h) || source.x < 0 || source.y < 0 || source.x + source.w > size.x ||
      source.y + source.h > size.y)
    return false;
  SDL_Rect area{x, y, source.w, source.h};
  SDL_Rect clip = ToI(CurrentClip());
  if (!SDL_IntersectRect(&area, &clip, &area)) return true;
  auto* context = RenderContext::Current();
  glm::ivec2 out = context->OutputSize();
  SDL_Rect whole{0, 0, out.x, out.y};
  if (!SDL_IntersectRect(&area, &whole, &area)) return true;
  if (Measured(area.x, area.y, area.x + area.w, area.y + area.h, false)) return true;
  uint32_t* pixels = nullptr;
  int pitch = 0;
  if (!context->LockOutput(pixels, pitch, true)) return false;
  SoftwareCanvas canvas(pixels, pitch, out);
  // Skips the source rows and columns that clipping removed. With source.x = 10, a destination at
  // x = 100 and a clip starting at 103, reading starts at column 13.
  const uint32_t* from = texture.CpuPixels() +
                         static_cast<ptrdiff_t>(source.y + area.y - y) * size.x + source.x +
                         (area.x - x);
  bool drawn = canvas.Composite(from, size.x, {area.x, area.y}, {area.x + area.w, area.y + area.h},
                                Argb(tint), texture.IsOpaque());
  context->UnlockOutput();
  return drawn;
}

// Opaque fills try the tile copy and translucent ones the direct blend; SDL's own fill is what
// remains for both. The first two note their exact pixels for the measures, the last goes through
// MeasuredRect.
void Graphics::FillRect(const Rect& rect, Color color) {
  color = FH_ALPHA(color);
  if (_renderer == nullptr || rect.Empty() || color.a <= 0 || CurrentClip().Empty()) return;
  if (color.a >= 1 && _impl->shapeImages && CopySolid(rect, color)) return;
  if (color.a < 1 && BlendFillInMemory(rect, color)) return;
  SDL_SetRenderDrawBlendMode(_renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, Color::Byte(color.r), Color::Byte(color.g),
                         Color::Byte(color.b), Color::Byte(color.a));
  if (MeasuredRect(rect, false)) return;
  SDL_FRect r = ToF(rect);
  SDL_RenderFillRectF(_renderer, &r);
}

void Graphics::FillGradient(const Rect& rect, Color top, Color bottom) {
  if (rect.Empty()) return;
  // Corners in order around the rect from the top left, split into two triangles along the
  // diagonal from corner 0 to corner 2. The colours go in unfaded because DrawGeometry applies the
  // alpha stack.
  Vertex v[4] = {{rect.Min(), top},
                 {{rect.x + rect.w, rect.y}, top},
                 {rect.Max(), bottom},
                 {{rect.x, rect.y + rect.h}, bottom}};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(nullptr, v, idx);
}

void Graphics::FillRoundedRect(const Rect& rect, float radius, Color color) {
  auto* caches = _impl->Caches();
  if (caches == nullptr || rect.Empty()) return;
  // The radius cannot exceed half the shorter side: a 100 x 10 rect with radius 20 gets radius 5.
  int r = std::clamp(static_cast<int>(std::round(std::min({radius, rect.w / 2, rect.h / 2}))), 0,
                     MAX_MASK_RADIUS);
  if (r == 0) return FillRect(rect, color);
  Texture* mask = RoundedMask(*caches, r);
  // Only the corners need the anti-aliased mask; the cross between them is plain fills, which
  // cost a fraction of stretched texture pieces in software.
  float b = float(r + 1);
  // Whole-pixel edges let the corners be copied unscaled and meet the fills without seams.
  Rect snapped = Rect::FromMinMax(glm::round(rect.Min()), glm::round(rect.Max()));
  if (snapped.w < 2 * b || snapped.h < 2 * b) {
    // Thinner than its corners (a pill): the stretched pieces are scaled, modulated copies,
    // the slowest thing SDL draws in software; drawn once into an image of their own instead.
    if (_impl->shapeImages && CopySliced(ROUNDED_IMAGE, *mask, r + 1, r, 0, rect, color, false, {}))
      return;
    DrawSliced(mask, {0, 0, float(mask->Size().x), float(mask->Size().y)}, {b, b, b, b}, rect,
               color);
    return;
  }
  float m = float(mask->Size().x);
  const Rect& d = snapped;
  // Pairs of mask source and destination. The mask is 2 * b + 1 pixels wide, so for radius 8 the
  // right-hand corners start at column 10 and the stretched middle at column 9 is not used.
  Rect corners[4][2] = {{{0, 0, b, b}, {d.x, d.y, b, b}},
                        {{m - b, 0, b, b}, {d.x + d.w - b, d.y, b, b}},
                        {{0, m - b, b, b}, {d.x, d.y + d.h - b, b, b}},
                        {{m - b, m - b, b, b}, {d.x + d.w - b, d.y + d.h - b, b, b}}};
  Texture* tinted = nullptr;
  Color tint = FH_ALPHA(color);
  if (_impl->shapeImages && tint.a > 0) {
    int n = mask->Size().x;
    // The key has the mask's own size, so the slices map one to one and the result is just the
    // mask in colour. Rects of all sizes with this radius and tint share it.
    ShapeImageCache::Key key{CORNER_IMAGE, n, n, r, 0, {}, Argb(tint)};
    tinted = TintedSlices(_impl->shapes, _renderer, key, *mask, r + 1);
  }
  if (tinted != nullptr && tinted->Handle() != nullptr) {
    // Already in its colours, alpha stack included: an unmodulated copy.
    if (!CurrentClip().Empty())
      for (auto& [src, dst] : corners) {
        SDL_Rect from = ToI(src), to = ToI(dst);
        if (Measured(to.x, to.y, to.x + to.w, to.y + to.h, false)) continue;
        SDL_RenderCopy(_renderer, tinted->Handle(), &from, &to);
      }
  } else {
    for (auto& [src, dst] : corners) DrawTexture(mask, &src, dst, color);
  }
  // The middle column at full height, then the two sides between the corners. The three do not
  // overlap each other or the corners, so a translucent colour is not blended twice.
  FillRect({d.x + b, d.y, d.w - 2 * b, d.h}, color);
  FillRect({d.x, d.y + b, b, d.h - 2 * b}, color);
  FillRect({d.x + d.w - b, d.y + b, b, d.h - 2 * b}, color);
}

// Draws the rounded mask as a grid of triangles whose vertex colours run from `top` to `bottom`.
// The radius is at least 1 here, since the shape is drawn through the mask in any case.
void Graphics::FillRoundedGradient(const Rect& rect, float radius, Color top, Color bottom) {
  auto* caches = _impl->Caches();
  if (caches == nullptr || rect.Empty()) return;
  int r = std::clamp(static_cast<int>(std::round(std::min({radius, rect.w / 2, rect.h / 2}))), 1,
                     MAX_MASK_RADIUS);
  Texture* mask = RoundedMask(*caches, r);
  // The border on screen shrinks to half the shorter side on thin rects, while `m` stays the
  // border in the mask: the corners are squeezed, not cut.
  float b = std::min(float(r + 1), std::min(rect.w, rect.h) / 2);
  float m = float(r + 1);
  float n = float(mask->Size().x);
  // Four rows and columns of vertices: the 9-slice as triangles, coloured by height.
  float xs[4] = {rect.x, rect.x + b, rect.x + rect.w - b, rect.x + rect.w};
  float ys[4] = {rect.y, rect.y + b, rect.y + rect.h - b, rect.y + rect.h};
  // One list serves both axes because the mask is square. For radius 8 the inner edges are at 9 /
  // 19 and 10 / 19.
  float us[4] = {0, m / n, (n - m) / n, 1};
  Vertex v[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      // Each row's colour follows its real height, so the gradient stays even across rows of
      // unequal size: in a 100 pixel rect with borders of 9 the rows take 0, 0.09, 0.91 and 1.
      float t = (ys[j] - rect.y) / rect.h;
      v[j * 4 + i] = {{xs[i], ys[j]}, Color::Lerp(top, bottom, t), {us[i], us[j]}};
    }
  int idx[54];
  int k = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i;
      // With four vertices per row, a + 4 is the one below `a` and a + 5 the one diagonally
      // across. Nine cells of two triangles fill the 54 indices.
      int q[6] = {a, a + 1, a + 5, a, a + 5, a + 4};
      for (int e : q) idx[k++] = e;
    }
  DrawGeometry(mask, v, idx);
}

void Graphics::StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) {
  auto* caches = _impl->Caches();
  if (caches == nullptr || rect.Empty() || thickness <= 0) return;
  int r = std::clamp(static_cast<int>(std::round(std::min({radius, rect.w / 2, rect.h / 2}))), 0,
                     MAX_MASK_RADIUS);
  // Any positive thickness gives at least a one pixel line: 0.2 rounds to 0 and is raised to 1.
  int t = std::clamp(static_cast<int>(std::round(thickness)), 1, MAX_MASK_RADIUS);
  Texture* mask = RingMask(*caches, r, t);
  // Must be the same border as RingMask used, since both slicing paths rely on it to find the
  // mask's middle.
  float b = float(std::max(r, t) + 1);
  if (_impl->shapeImages &&
      CopySliced(RING_IMAGE, *mask, std::max(r, t) + 1, r, t, rect, color, false, {}))
    return;
  DrawSliced(mask, {0, 0, float(mask->Size().x), float(mask->Size().y)}, {b, b, b, b}, rect, color);
}

void Graphics::FillCircle(glm::vec2 center, float radius, Color color) {
  // A radius of 10 gives a 20 pixel square, smaller than two borders of 11, so FillRoundedRect
  // takes its path for thin shapes.
  FillRoundedRect({center.x - radius, center.y - radius, radius * 2, radius * 2}, radius, color);
}

// Draws the blurred mask under `rect`, moved by `offset`. With `hollow` the middle is left out,
// for a shape that will be painted opaquely on top.
void Graphics::DrawShadow(const Rect& rect, float radius, float softness, Color color,
                          glm::vec2 offset, bool hollow) {
  auto* caches = _impl->Caches();
  if (caches == nullptr || rect.Empty()) return;
  int s = std::clamp(static_cast<int>(std::round(softness)), 1, MAX_SHADOW_SOFTNESS);
  int r = std::clamp(static_cast<int>(std::round(std::min({radius, rect.w / 2, rect.h / 2}))), 0,
                     MAX_MASK_RADIUS);
  Texture* mask = ShadowMask(*caches, r, s);
  float b = float(r + 4 * s);
  // Grows the rect by the margin ShadowMask leaves around its solid shape. For softness 4 both are
  // 8 pixels, so the middle of the blur falls on the edge of the moved rect.
  Rect dst = rect.Offset(offset).Inset(-2.0f * s);
  SDL_Rect cross[2];
  if (_impl->shapeImages &&
      CopySliced(SHADOW_IMAGE, *mask, r + 4 * s, r, s, dst, color, hollow,
                 std::span<const SDL_Rect>(cross, hollow ? OpaqueCross(rect, r, cross) : 0)))
    return;
  DrawSliced(mask, {0, 0, float(mask->Size().x), float(mask->Size().y)}, {b, b, b, b}, dst, color,
             1.0f, hollow);
}

// Copies a texture or a part of it, tinted. Plain copies may go straight to memory; scaled, turned
// or flipped ones go to SDL. `pivot` is a fraction of `dst`, and a null `source` means the whole
// texture.
void Graphics::DrawTexture(const Texture* texture, const Rect* source, const Rect& dst, Color tint,
                           float angleDegrees, glm::vec2 pivot, bool flipX) {
  tint = FH_ALPHA(tint);
  if (texture == nullptr || texture->Handle() == nullptr || dst.Empty() || tint.a <= 0 ||
      CurrentClip().Empty())
    return;
  SDL_Texture* t = texture->Handle();
  SDL_Rect src{};
  if (source != nullptr) src = ToI(*source);
  if (angleDegrees == 0 && !flipX && texture->DrawsFromMemory() &&
      DrawFromMemory(*texture, source ? src : SDL_Rect{0, 0, texture->Size().x, texture->Size().y},
                     dst, tint))
    return;
  // SDL keeps these on the texture from one draw to the next, so they are set again before each
  // copy.
  SDL_SetTextureColorMod(t, Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b));
  SDL_SetTextureAlphaMod(t, Color::Byte(tint.a));
  SDL_FRect d = ToF(dst);
  // The box is only worked out while something is being measured.
  if (!_impl->measures.empty()) {
    bool turned = angleDegrees != 0 || flipX;
    glm::vec2 sourceSize = source ? glm::vec2(src.w, src.h) : glm::vec2(texture->Size());
    // A difference below a thousandth of a pixel is float noise and counts as unscaled.
    bool scaled = std::abs(dst.w - sourceSize.x) > 1e-3f || std::abs(dst.h - sourceSize.y) > 1e-3f;
    Rect touched = dst;
    if (turned) {
      // The turned rect's box, about the pivot.
      glm::vec2 pivotAt{dst.x + dst.w * pivot.x, dst.y + dst.h * pivot.y};
      // The y axis points down, so positive angles turn clockwise, as in SDL: at 90 degrees the
      // offset (1, 0) from the pivot becomes (0, 1), below it.
      float a = glm::radians(angleDegrees);
      glm::vec2 lo{1e9f}, hi{-1e9f};
      for (glm::vec2 corner : {dst.Min(), glm::vec2(dst.x + dst.w, dst.y), dst.Max(),
                               glm::vec2(dst.x, dst.y + dst.h)}) {
        glm::vec2 v = corner - pivotAt;
        glm::vec2 r{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
        lo = glm::min(lo, pivotAt + r), hi = glm::max(hi, pivotAt + r);
      }
      touched = Rect::FromMinMax(lo - 1.0f, hi + 1.0f);
    }
    if (MeasuredRect(touched, turned || scaled)) return;
  }
  if (angleDegrees == 0 && !flipX) {
    SDL_RenderCopyF(_renderer, t, source ? &src : nullptr, &d);
  } else {
    // SDL wants the centre in pixels from the corner of `dst`: a pivot of (0.5, 0.5) on 40 x 20 is
    // (20, 10).
    SDL_FPoint center{dst.w * pivot.x, dst.h * pivot.y};
    SDL_RenderCopyExF(_renderer, t, source ? &src : nullptr, &d, angleDegrees, &center,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

void Graphics::DrawSprite(const Sprite* sprite, const Rect& dst, Color tint, float angleDegrees) {
  if (sprite == nullptr) return;
  // Art drawn by code is rasterised again at the drawn size: sharper than scaling, and an
  // unscaled copy is several times cheaper in software.
  int height = static_cast<int>(std::lround(dst.h));
  // A height within half a pixel is near enough to use the sprite as it is, and only names the art
  // library knows can be drawn anew.
  if (std::abs(sprite->rect.h - dst.h) > 0.5f && height > 0 && ArtLibrary::Find(sprite->name)) {
    auto baked = Sprite::LoadAtHeight(sprite->name, height);
    // The baked image has its own proportions. If its width is more than a pixel off, the caller
    // is stretching the sprite, and the original is scaled instead.
    if (baked && std::abs(baked->rect.w - dst.w) <= 1.0f) {
      // A whole-pixel position and the image's own size make the copy unscaled.
      Rect at{std::round(dst.x), std::round(dst.y), baked->rect.w, baked->rect.h};
      DrawTexture(baked->texture.get(), &baked->rect, at, tint, angleDegrees, sprite->pivot);
      return;
    }
  }
  DrawTexture(sprite->texture.get(), &sprite->rect, dst, tint, angleDegrees, sprite->pivot);
}

void Graphics::DrawSliced(const Sprite* sprite, const Rect& dst, Color tint, float borderScale) {
  if (sprite == nullptr) return;
  // The borders are in texture pixels: 12 of them at 2 pixels per point are drawn 6 wide when
  // borderScale is 1.
  DrawSliced(sprite->texture.get(), sprite->rect, sprite->border, dst, tint,
             borderScale / sprite->pixelsPerPoint);
}

// Draws nine pieces: corners at the scaled border size, sides stretched one way and the middle
// both ways. CopySliced repeats this edge arithmetic for its cached images, so the two must change
// together.
void Graphics::DrawSliced(const Texture* texture, const Rect& source, const Borders& border,
                          const Rect& dst, Color tint, float borderScale, bool skipCenter) {
  if (texture == nullptr || texture->Handle() == nullptr || dst.Empty()) return;
  if (border.IsZero()) return DrawTexture(texture, &source, dst, tint);
  float l = border.left * borderScale, r = border.right * borderScale;
  float t = border.top * borderScale, b = border.bottom * borderScale;
  // A rect thinner than its borders shrinks them evenly instead of overlapping.
  float fx = std::min(1.0f, dst.w / std::max(l + r, 1e-3f));
  float fy = std::min(1.0f, dst.h / std::max(t + b, 1e-3f));
  l *= fx, r *= fx, t *= fy, b *= fy;
  // The source edges use the borders unscaled; only the destination edges shrink or scale.
  float sx[4] = {source.x, source.x + border.left, source.x + source.w - border.right,
                 source.x + source.w};
  float sy[4] = {source.y, source.y + border.top, source.y + source.h - border.bottom,
                 source.y + source.h};
  float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
  float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - b, dst.y + dst.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      // Snap to whole pixels so neighbouring pieces neither overlap nor leave seams.
      float x0 = std::round(dx[i]), x1 = std::round(dx[i + 1]);
      float y0 = std::round(dy[j]), y1 = std::round(dy[j + 1]);
      Rect d{x0, y0, x1 - x0, y1 - y0};
      if (s.Empty() || d.Empty() || (skipCenter && i == 1 && j == 1)) continue;
      DrawTexture(texture, &s, d, tint);
    }
}

// Draws triangles, with or without a texture; empty `indices` take the vertices in order, three by
// three. A texture without a handle draws nothing, since passing null to SDL would paint the
// triangles untextured.
void Graphics::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
  if (_renderer == nullptr || vertices.empty() || CurrentClip().Empty()) return;
  SDL_Texture* t = texture ? texture->Handle() : nullptr;
  if (texture != nullptr && t == nullptr) return;
  if (t != nullptr) {
    // The colours come from the vertices, so any tint left on the texture by DrawTexture has to be
    // reset.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  if (!_impl->measures.empty()) {
    glm::vec2 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    if (MeasuredRect(Rect::FromMinMax(lo, hi), true)) return;
  }
  float alpha = CurrentAlpha();
  // Kept between calls, so a steady stream of geometry does not allocate each time.
  thread_local std::vector<SDL_Vertex> converted;
  converted.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    converted[i] = {{v.position.x, v.position.y},
                    {Color::Byte(v.color.r), Color::Byte(v.color.g), Color::Byte(v.color.b),
                     Color::Byte(v.color.a * alpha)},
                    {v.uv.x, v.uv.y}};
  }
  SDL_RenderGeometry(_renderer, t, converted.data(), static_cast<int>(converted.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

// Draws a line of text glyph by glyph from cached images in the text's colour. The pens are laid
// out first; then each visible glyph is noted for the measures, uploaded if it has no image yet,
// and blended into memory or copied by SDL.
void Graphics::DrawGlyphs(const Font& font, int outline, std::string_view utf8, glm::vec2 topLeft,
                          Color color) {
  auto* caches = _impl->Caches();
  Color tint = FH_ALPHA(color);
  if (caches == nullptr || _renderer == nullptr || tint.a <= 0 || utf8.empty()) return;
  Rect clip = CurrentClip();
  if (clip.Empty()) return;
  uint32_t argb = Argb(tint);
  uint32_t rgb = argb & 0xFFFFFFu;
  uint8_t alpha = static_cast<uint8_t>(argb >> 24);
  // Keyed by colour but not by alpha, which is applied when drawing: text that fades keeps using
  // the same images.
  auto& set = caches->glyphs[{font.Serial(), outline, rgb}];
  if (set.ascii.empty()) {
    set.ascii.resize(128);
    set.asciiReady.assign(128, false);
  }
  // EndFrame uses this to tell which sets are still in use.
  set.lastUsedFrame = caches->frame;
  thread_local std::vector<uint32_t> codePoints;
  thread_local std::vector<int32_t> pens;
  font.Pens(utf8, codePoints, pens);
  // Whole pixels keep glyphs sharp.
  glm::ivec2 at(static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)));
  int clipX0 = static_cast<int>(std::floor(clip.x)),
      clipX1 = static_cast<int>(std::ceil(clip.x + clip.w));
  int clipY0 = static_cast<int>(std::floor(clip.y)),
      clipY1 = static_cast<int>(std::ceil(clip.y + clip.h));
  thread_local std::vector<uint32_t> pixels;
  // Onto an output in memory the glyphs are blended here, to the pixels SDL's copy leaves:
  // a counter changing every frame then costs its glyphs' pixels, not a queued copy each.
  auto* context = RenderContext::Current();
  const bool software = context != nullptr && context->IsSoftware();
  const bool inMemory = OutputInMemory();
  const uint32_t mod = (uint32_t(alpha) << 24) | 0x00FFFFFFu;  // what SetTextureAlphaMod sets
  uint32_t* output = nullptr;
  int outputPitch = 0;
  bool locked = false, lockFailed = false;
  SDL_Rect visible = ToI(clip);
  if (inMemory) {
    // Direct writes must stay inside the output, so the clip is cut to it; an empty result makes
    // the intersection below fail for each glyph.
    glm::ivec2 out = context->OutputSize();
    SDL_Rect whole{0, 0, out.x, out.y};
    if (!SDL_IntersectRect(&visible, &whole, &visible)) visible = {};
  }
  for (size_t i = 0; i < codePoints.size(); ++i) {
    uint32_t cp = codePoints[i];
    const Font::Glyph& glyph = font.GetGlyph(cp, outline);
    if (glyph.size.x <= 0) continue;
    // The shift drops the fraction of the 1/64 pixel pen: 150 becomes column 2. The glyph's offset
    // then moves it from the pen to its visible pixels.
    SDL_Rect dst{at.x + (pens[i] >> 6) + glyph.offset.x, at.y + glyph.offset.y, glyph.size.x,
                 glyph.size.y};
    // Long labels in scrolled lists are mostly clipped away.
    if (dst.x >= clipX1 || dst.x + dst.w <= clipX0 || dst.y >= clipY1 || dst.y + dst.h <= clipY0)
      continue;
    // Asked before the image is made, so a dry measure uploads nothing.
    if (Measured(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, false)) continue;
    std::shared_ptr<Texture>* slot;
    if (cp < 128) {
      slot = &set.ascii[cp];
      if (!set.asciiReady[cp]) set.asciiReady[cp] = true, *slot = nullptr;
    } else {
      auto [it, added] = set.other.try_emplace(cp);
      slot = &it->second;
    }
    // A failed upload leaves the slot empty, and the next draw of this glyph tries again.
    if (!*slot) {
      pixels.resize(glyph.alpha.size());
      for (size_t k = 0; k < pixels.size(); ++k)
        pixels[k] = glyph.alpha[k] == 0 ? 0u : (uint32_t(glyph.alpha[k]) << 24) | rgb;
      *slot = ShapeImageCache::Upload(_renderer, glyph.size.x, glyph.size.y, pixels);
      if (!*slot) continue;
      // Depends on the renderer and not on `inMemory`: a glyph first drawn into a pushed target
      // then has its memory copy ready for later draws to the output.
      if (software) (*slot)->UpdateMemoryCopy(pixels.data(), glyph.size.x, {0, 0}, glyph.size);
    }
    SDL_Texture* t = (*slot)->Handle();
    if (t == nullptr) continue;
    if (inMemory && !lockFailed && (*slot)->DrawsFromMemory()) {
      // Locked at the first glyph that needs it and held until the loop ends, so text that is
      // fully clipped away never locks. After one failure the rest of the line goes through SDL
      // without asking again.
      if (!locked) {
        locked = context->LockOutput(output, outputPitch, true);
        lockFailed = !locked;
      }
      if (locked) {
        SDL_Rect area;
        if (SDL_IntersectRect(&dst, &visible, &area)) {
          SoftwareCanvas canvas(output, outputPitch, context->OutputSize());
          const uint32_t* from = (*slot)->CpuPixels() +
                                 static_cast<ptrdiff_t>(area.y - dst.y) * glyph.size.x +
                                 (area.x - dst.x);
          canvas.Composite(from, glyph.size.x, {area.x, area.y}, {area.x + area.w, area.y + area.h},
                           mod, false);
        }
        continue;
      }
    }
    // Only alpha is modulated, because the colour is already in the image's pixels.
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_RenderCopy(_renderer, t, nullptr, &dst);
  }
  if (locked) context->UnlockOutput();
}

void Graphics::DrawText(const Font* font, std::string_view utf8, glm::vec2 topLeft, Color color) {
  if (font == nullptr) return;
  DrawGlyphs(*font, 0, utf8, topLeft, color);
}

void Graphics::DrawTextOutlined(const Font* font, std::string_view utf8, glm::vec2 topLeft,
                                Color color, Color outline, int outlinePixels) {
  if (font == nullptr) return;
  // The outline goes first so that the plain text covers its inside. Both passes use the same
  // pens, as an outlined glyph keeps the plain advance, so the letters line up.
  if (outlinePixels > 0) DrawGlyphs(*font, outlinePixels, utf8, topLeft, outline);
  DrawGlyphs(*font, 0, utf8, topLeft, color);
}

// Starts noting what is drawn into the current target; with `draw` false it is noted but not
// drawn. Measures nest, and EndMeasure closes the innermost.
void Graphics::BeginMeasure(bool draw) {
  _impl->measures.push_back({static_cast<int>(_impl->targets.size()), draw, {}});
}

Graphics::Measure Graphics::EndMeasure() {
  if (_impl->measures.empty()) return {};
  Measure m = _impl->measures.back().measure;
  _impl->measures.pop_back();
  return m;
}

// Notes pixels from x0, y0 up to but not including x1, y1 in the measures of the current target.
// True tells the caller to skip the drawing, which is so while a dry measure runs at this depth,
// even if the pixels are clipped away.
bool Graphics::Measured(int x0, int y0, int x1, int y1, bool clipSensitive) {
  if (_impl->measures.empty()) return false;
  int depth = static_cast<int>(_impl->targets.size());
  // `dry` has to be settled over all the measures before any of them is extended, since one dry
  // measure changes what the others may note.
  bool any = false, dry = false;
  for (const auto& m : _impl->measures)
    if (m.depth == depth) any = true, dry = dry || !m.draws;
  if (!any) return false;
  SDL_Rect clip = ToI(CurrentClip());
  x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
  x1 = std::min(x1, clip.x + clip.w), y1 = std::min(y1, clip.y + clip.h);
  if (x0 < x1 && y0 < y1) {
    // While a dry measure runs nothing is drawn, so measures of what is drawn note nothing.
    for (auto& active : _impl->measures) {
      if (active.depth != depth || (dry && active.draws)) continue;
      Measure& m = active.measure;
      if (m.Empty()) {
        m.min = {x0, y0}, m.max = {x1, y1};
      } else {
        m.min = glm::min(m.min, glm::ivec2(x0, y0)), m.max = glm::max(m.max, glm::ivec2(x1, y1));
      }
      // Sticky: one clip-sensitive draw marks the whole measure.
      m.clipSensitive = m.clipSensitive || clipSensitive;
    }
  }
  return dry;
}

// Measured for a fractional rect. An x of 10.5 with width 4 is noted as 9 to 16: outwards to 10
// and 15, then a pixel more on each side.
bool Graphics::MeasuredRect(const Rect& touched, bool clipSensitive) {
  if (_impl->measures.empty()) return false;
  // A pixel of margin: SDL truncates fractional rects, and smooth edges reach a pixel further.
  int x0 = static_cast<int>(std::floor(touched.x)) - 1;
  int y0 = static_cast<int>(std::floor(touched.y)) - 1;
  int x1 = static_cast<int>(std::ceil(touched.x + touched.w)) + 1;
  int y1 = static_cast<int>(std::ceil(touched.y + touched.h)) + 1;
  // Without this the margin would turn an empty rect into a box of a few pixels.
  if (touched.w <= 0 || touched.h <= 0) x1 = x0;
  return Measured(x0, y0, x1, y1, clipSensitive);
}

void Graphics::NoteDrawn(glm::ivec2 min, glm::ivec2 max) {
  // The answer is dropped, so this only records pixels and cannot hold back their drawing.
  Measured(min.x, min.y, max.x, max.y, false);
}

// Makes a rect fully transparent. Unlike Clear, it stays within the current clip.
void Graphics::ClearRect(const Rect& rect) {
  if (_renderer == nullptr || rect.Empty()) return;
  SDL_Rect area = ToI(rect), clip = ToI(CurrentClip());
  if (!SDL_IntersectRect(&area, &clip, &area)) return;
  if (Measured(area.x, area.y, area.x + area.w, area.y + area.h, false)) return;
  // A copy of transparent tiles: SDL's software fill is several times slower than a copy.
  constexpr int TILE_W = 1024, TILE_H = 32;
  ShapeImageCache::Key key{SOLID_IMAGE, TILE_W, TILE_H, 0, 0, {}, 0u};
  Texture* tile = _impl->shapes.Get(key, [&]() -> std::shared_ptr<Texture> {
    std::vector<uint32_t> pixels(size_t{TILE_W} * TILE_H, 0u);
    auto image = ShapeImageCache::Upload(_renderer, TILE_W, TILE_H, pixels);
    // Marked opaque so that the copy replaces what is there; blending transparent pixels would
    // leave it unchanged.
    if (image) image->SetOpaque(true);
    return image;
  });
  if (tile == nullptr || tile->Handle() == nullptr) {
    // Without a tile SDL fills instead, with blending off for the same reason.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &area);
    return;
  }
  for (int y = area.y; y < area.y + area.h; y += TILE_H)
    for (int x = area.x; x < area.x + area.w; x += TILE_W) {
      SDL_Rect to{x, y, std::min(TILE_W, area.x + area.w - x),
                  std::min(TILE_H, area.y + area.h - y)};
      SDL_Rect from{0, 0, to.w, to.h};
      SDL_RenderCopy(_renderer, tile->Handle(), &from, &to);
    }
}

// The innermost clip, or the whole target when none is pushed.
Rect Graphics::CurrentClip() const {
  if (!_impl->clips.empty()) return _impl->clips.back();
  glm::ivec2 size = TargetSize();
  return {0, 0, float(size.x), float(size.y)};
}

void Graphics::PushClip(const Rect& rect) {
  // Intersecting with the clip in force means a nested clip can narrow the visible area but never
  // widen it.
  _impl->clips.push_back(CurrentClip().Intersect(rect));
  ApplyClip();
}

void Graphics::PopClip() {
  // A pop with nothing pushed changes nothing, and the whole target stays visible.
  if (!_impl->clips.empty()) _impl->clips.pop_back();
  ApplyClip();
}

void Graphics::ApplyClip() {
  if (_renderer == nullptr) return;
  if (_impl->clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  // An empty clip is culled before drawing; SDL is given a one-pixel rect meanwhile because
  // it reads an empty rect as "no clipping".
  Rect c = _impl->clips.back();
  SDL_Rect r = c.Empty() ? SDL_Rect{0, 0, 1, 1} : ToI(c);
  SDL_RenderSetClipRect(_renderer, &r);
}

// Stores the product: pushing 0.5 inside 0.5 gives 0.25, and popping returns to 0.5 without any
// division.
void Graphics::PushAlpha(float alpha) { _impl->alphas.push_back(CurrentAlpha() * alpha); }
void Graphics::PopAlpha() {
  if (!_impl->alphas.empty()) _impl->alphas.pop_back();
}
float Graphics::CurrentAlpha() const { return _impl->alphas.empty() ? 1.0f : _impl->alphas.back(); }

// Sends drawing to `target` until PopTarget. The enclosing clips are stored away because they are
// in the other target's pixels; the alpha stack stays in force.
void Graphics::PushTarget(RenderTexture* target) {
  if (_renderer == nullptr || target == nullptr || target->Handle() == nullptr) return;
  _impl->targets.push_back({_impl->target, std::move(_impl->clips)});
  // A moved-from vector may still hold something, so it is emptied explicitly.
  _impl->clips.clear();
  _impl->target = target;
  SDL_SetRenderTarget(_renderer, target->Handle());
  ApplyClip();
}

void Graphics::PopTarget() {
  if (_impl->targets.empty()) return;
  // Moved out before pop_back destroys the entry, as its target and clips are still needed below.
  auto state = std::move(_impl->targets.back());
  _impl->targets.pop_back();
  _impl->target = state.target;
  _impl->clips = std::move(state.clips);
  SDL_SetRenderTarget(_renderer, _impl->target ? _impl->target->Handle() : nullptr);
  // Comes after the switch because SDL sets the clip on whichever target is current.
  ApplyClip();
}

// Call once per frame: it advances the counter that glyph sets are stamped with, and on one frame
// in 60 it drops the sets that have gone unused.
void Graphics::EndFrame() {
  auto* caches = _impl->Caches();
  if (caches == nullptr) return;
  ++caches->frame;
  if (caches->frame % 60 != 0) return;
  std::erase_if(caches->glyphs, [&](const auto& entry) {
    // A set last drawn in frame 100 survives the sweep at 300 (200 frames) and goes at 360 (260
    // frames).
    return caches->frame - entry.second.lastUsedFrame > TEXT_KEEP_FRAMES;
  });
}

}  // namespace engine
