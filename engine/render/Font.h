#pragma once
// Fonts by resource path and pixel size over SDL_ttf, cached per renderer.
//   auto font = Font::Get("Fonts/DejaVuSans-Bold", 28);   // assets/Fonts/DejaVuSans-Bold.ttf
//   glm::vec2 size = font->Measure("12,3M");
//   graphics.DrawText(*font, "12,3M", {x, y}, Palette::TEXT);
// Text is UTF-8 on one line; callers break lines themselves (LineHeight gives the advance).
// A missing or unreadable font logs an error naming the path once and yields null.
//
// Lines are laid out and drawn glyph by glyph: each glyph is rendered once (its coverage and
// its advance kept here), and a line's pen advances by the glyphs' advances in 1/64 pixels
// plus the font's kerning, in one pass over the string. A text that changes every frame then
// costs a walk over its characters, not a font rendering.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
 public:
  static constexpr const char* DEFAULT = "Fonts/DejaVuSans";
  static constexpr const char* BOLD = "Fonts/DejaVuSans-Bold";

  // `pixelSize` is the font's point size at 72 dpi, so roughly the cap-to-descender height.
  static std::shared_ptr<Font> Get(const std::string& resourcePath, int pixelSize);
  // Forgets cached fonts and their glyphs (tests; a renderer change).
  static void ClearCache();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return _path; }
  int PixelSize() const { return _size; }
  // Never reused by another font, unlike its address: keys glyph images drawn from it.
  uint64_t Serial() const { return _serial; }
  float LineHeight() const;  // baseline to baseline
  float Ascent() const;      // top of the line box to the baseline

  // Width and height of one line of text (height is the line height).
  glm::vec2 Measure(std::string_view utf8) const;
  // Left edge of each code point from the start of the line, plus one entry for the end of
  // the text: size() == code points + 1. Kerning included, as drawn.
  std::vector<float> CharacterPositions(std::string_view utf8) const;

  // One glyph's coverage, cropped to its visible pixels, and where they sit: `offset` from the
  // pen position and the top of the line box.
  struct Glyph {
    int32_t advance64 = 0;  // pen advance in 1/64 pixels
    glm::ivec2 offset{0};
    glm::ivec2 size{0};          // 0 x 0 for blanks
    std::vector<uint8_t> alpha;  // size.x * size.y, row by row
  };
  // The glyph of a code point, outlined by `outline` pixels (0: plain). Its advance is the
  // plain face's. Never null; a code point the font lacks gives its missing-glyph box.
  const Glyph& GetGlyph(uint32_t codePoint, int outline = 0) const;
  // The pen advance of a code point in 1/64 pixels (0 for control characters).
  int32_t Advance64(uint32_t codePoint) const;
  // Kerning between two code points, in 1/64 pixels (0 when the font has none).
  int32_t Kerning64(uint32_t previous, uint32_t codePoint) const;

  // The pen position of each code point of `utf8` from the start of the line, in 1/64 pixels,
  // kerning with its predecessor included, plus the end: pens.size() == codePoints.size() + 1.
  // Glyph i is drawn at pixel column pens[i] >> 6.
  void Pens(std::string_view utf8, std::vector<uint32_t>& codePoints,
            std::vector<int32_t>& pens) const;

  TTF_Font* Handle() const { return _font; }
  // The same face with glyphs grown by `pixels` on every side (outlined text); opened on first
  // use. Null when the file can no longer be opened.
  TTF_Font* OutlineHandle(int pixels) const;

  Font(TTF_Font* font, std::string file, std::string path, int size);

  // The code point starting at byte `i` of `s` (advancing `i` past it); malformed bytes read
  // as U+FFFD one byte at a time, so any string walks to its end.
  static uint32_t NextCodePoint(std::string_view s, size_t& i);

 private:
  struct GlyphSet {
    int outline = 0;
    std::vector<Glyph> ascii;  // code points below 128, filled on first use
    std::vector<bool> asciiReady;
    std::unordered_map<uint32_t, Glyph> other;
  };
  Glyph Render(uint32_t codePoint, int outline) const;
  GlyphSet& Set(int outline) const;

  TTF_Font* _font;
  std::string _file;
  std::string _path;
  int _size;
  uint64_t _serial;
  bool _kerns = false;
  mutable std::vector<std::pair<int, TTF_Font*>> _outlined;
  mutable std::vector<std::unique_ptr<GlyphSet>> _sets;
  // Advances by code point: ASCII in a table (-1: not measured yet), the rest by lookup.
  mutable std::vector<int32_t> _asciiAdvance;
  mutable std::unordered_map<uint32_t, int32_t> _advance;
  // Kerning of ASCII pairs (INT32_MIN: not asked yet); other pairs by lookup.
  mutable std::vector<int32_t> _asciiKerning;
  mutable std::unordered_map<uint64_t, int32_t> _kerning;
};

}  // namespace engine
