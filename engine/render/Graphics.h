#pragma once
// The 2D drawing API over SDL_Renderer, used by the UI toolkit, the world renderer and debug
// overlays. Coordinates are pixels of the current target, origin top-left, y down.
//
//   void Draw(Graphics& g) {
//     g.DrawShadow(panel, 24, 18, Palette::SHADOW, {0, 6});
//     g.FillRoundedRect(panel, 24, Palette::PANEL);
//     g.PushClip(panel.Inset(12));
//     g.DrawText(*font, "Refinery", {panel.x + 16, panel.y + 12}, Palette::TEXT);
//     g.PopClip();
//   }
//
// A Graphics is handed to every draw pass (RenderContext::AddPass) and is valid for that call.
// Colours are straight alpha; PushAlpha multiplies the alpha of everything drawn until the
// matching PopAlpha (a UI group's fade). Clip rects intersect with the enclosing one. Drawing a
// null texture, sprite or font draws nothing, so a missing asset only costs its one log line.
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

class Texture;
class RenderTexture;
class Font;
struct Sprite;

// One vertex of DrawGeometry: position in target pixels, colour, texture coordinate 0..1.
struct Vertex {
  glm::vec2 position;
  Color color;
  glm::vec2 uv{0.0f};
};

class Graphics {
 public:
  explicit Graphics(SDL_Renderer* renderer);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  SDL_Renderer* Renderer() const { return _renderer; }
  // Size in pixels of what is being drawn into (the window or the pushed render texture).
  glm::ivec2 TargetSize() const;

  void Clear(Color color);
  void FillRect(const Rect& rect, Color color);
  // Top colour to bottom colour.
  void FillGradient(const Rect& rect, Color top, Color bottom);
  // Anti-aliased; the radius is clamped to half the shorter side.
  void FillRoundedRect(const Rect& rect, float radius, Color color);
  void FillRoundedGradient(const Rect& rect, float radius, Color top, Color bottom);
  void StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color);
  void FillCircle(glm::vec2 center, float radius, Color color);
  // A soft shadow under a rounded rect: `softness` is the blur radius in pixels, `offset`
  // moves it (down and right positive). Draw it before the shape it belongs to. `hollow`
  // leaves out what an opaque FillRoundedRect(rect, radius) on top hides anyway (the costly
  // part in software); pass false under a translucent shape.
  void DrawShadow(const Rect& rect, float radius, float softness, Color color,
                  glm::vec2 offset = {0, 0}, bool hollow = true);

  // `source` in texture pixels (null: whole texture). `angleDegrees` turns clockwise about
  // `pivot` (0..1 of dst; the centre by default). `tint` multiplies the texture's colours.
  void DrawTexture(const Texture* texture, const Rect* source, const Rect& dst,
                   Color tint = Color::White(), float angleDegrees = 0,
                   glm::vec2 pivot = {0.5f, 0.5f}, bool flipX = false);
  // Art from the ArtLibrary is re-rasterised at the drawn height (cached), so icons stay sharp.
  void DrawSprite(const Sprite* sprite, const Rect& dst, Color tint = Color::White(),
                  float angleDegrees = 0);
  // 9-slice: the borders keep their size (scaled by `borderScale`), the centre stretches.
  void DrawSliced(const Sprite* sprite, const Rect& dst, Color tint = Color::White(),
                  float borderScale = 1.0f);
  void DrawSliced(const Texture* texture, const Rect& source, const Borders& border,
                  const Rect& dst, Color tint = Color::White(), float borderScale = 1.0f,
                  bool skipCenter = false);
  // Triangles; `texture` may be null for plain colours; `indices` may be empty (every three
  // vertices make one triangle).
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices = {});

  // One line of UTF-8 text with its line box's top-left at `topLeft`.
  void DrawText(const Font* font, std::string_view utf8, glm::vec2 topLeft, Color color);
  // The same with an outline of `outlinePixels` around each glyph, drawn under the text.
  void DrawTextOutlined(const Font* font, std::string_view utf8, glm::vec2 topLeft, Color color,
                        Color outline, int outlinePixels);

  void PushClip(const Rect& rect);
  void PopClip();
  // The clip in force, or the whole target when none is pushed.
  Rect CurrentClip() const;

  void PushAlpha(float alpha);
  void PopAlpha();
  float CurrentAlpha() const;

  // Draws into `target` until the matching PopTarget; clips are per target.
  void PushTarget(RenderTexture* target);
  void PopTarget();

  // Glyph images in a colour no text was drawn in for a while are dropped here.
  void EndFrame();

  // Measuring: until EndMeasure, drawing into the current target notes the pixels it touches
  // (within the clip) and, unless `draw`, draws nothing. Drawing into other targets pushed
  // meanwhile (images made on first use) happens as usual. Measures nest: a measure that
  // draws (around a whole pass) notes what the ones inside it draw.
  void BeginMeasure(bool draw = false);
  // The whole pixels touched since BeginMeasure, as min and max corners (max exclusive; empty
  // when min >= max), and whether any of it was drawn in a way whose pixels may depend on the
  // clip (scaled or turned copies, triangles), so that a redraw under a narrower clip could
  // come out differently from an unclipped one.
  struct Measure {
    glm::ivec2 min{0}, max{0};
    bool clipSensitive = false;
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
  };
  Measure EndMeasure();
  // Tells the measures in force of pixels drawn into the current target other than through
  // Graphics (straight into memory).
  void NoteDrawn(glm::ivec2 min, glm::ivec2 max);
  // Makes a rect of the target transparent (whole pixels, within the clip), whatever was there.
  void ClearRect(const Rect& rect);

  // Shadows, strokes and rounded corners from exact-size images made in their final colours,
  // copied without stretching or tinting. On by default under software renderers, where that
  // is several times cheaper; off draws them from the stretched masks, as hardware renderers
  // do. Turning it off drops the images.
  void SetShapeImages(bool enabled);
  bool ShapeImages() const;

 private:
  struct Impl;
  void ApplyClip();
  // A uniform 9-slice of a white mask with a one-pixel middle, from an exact-size image in its
  // final colours (ShapeImageCache). False when no image can stand in for it.
  bool CopySliced(int kind, const Texture& mask, int border, int radius, int extra, const Rect& dst,
                  Color color, bool skipCenter, std::span<const SDL_Rect> covered);
  // A line of glyphs (outlined by `outline` pixels, 0: plain) from images in their colour.
  void DrawGlyphs(const Font& font, int outline, std::string_view utf8, glm::vec2 topLeft,
                  Color color);
  // An opaque fill as copies of a tile in its colour. False when no tile can be made.
  bool CopySolid(const Rect& rect, Color color);
  // Drawing straight into a software output's memory, where SDL would blend several times
  // slower: a translucent fill, and an unscaled copy of a texture that draws from memory.
  // False when the output is not there to draw into (nothing is drawn then).
  bool BlendFillInMemory(const Rect& rect, Color color);
  bool DrawFromMemory(const Texture& texture, const SDL_Rect& source, const Rect& dst, Color tint);
  bool OutputInMemory() const;
  // While measuring: notes `touched` (target pixels, clipped here) and returns true, and the
  // caller then draws nothing.
  bool Measured(int x0, int y0, int x1, int y1, bool clipSensitive);
  bool MeasuredRect(const Rect& touched, bool clipSensitive);
  SDL_Renderer* _renderer;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
