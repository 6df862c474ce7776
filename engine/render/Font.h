#pragma once
// Fonts by resource path and pixel size over SDL_ttf, cached per renderer.
//   auto font = Font::Get("Fonts/DejaVuSans-Bold", 28);   // assets/Fonts/DejaVuSans-Bold.ttf
//   glm::vec2 size = font->Measure("12,3M");
//   graphics.DrawText(*font, "12,3M", {x, y}, Palette::TEXT);
// Text is UTF-8 on one line; callers break lines themselves (LineHeight gives the advance).
// A missing or unreadable font logs an error naming the path once and yields null.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
 public:
  static constexpr const char* DEFAULT = "Fonts/DejaVuSans";
  static constexpr const char* BOLD = "Fonts/DejaVuSans-Bold";

  // `pixelSize` is the font's point size at 72 dpi, so roughly the cap-to-descender height.
  static std::shared_ptr<Font> Get(const std::string& resourcePath, int pixelSize);
  // Forgets cached fonts and text images (tests; a renderer change).
  static void ClearCache();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return _path; }
  int PixelSize() const { return _size; }
  float LineHeight() const;  // baseline to baseline
  float Ascent() const;      // top of the line box to the baseline

  // Width and height of one line of text (height is the line height).
  glm::vec2 Measure(std::string_view utf8) const;
  // Left edge of each code point from the start of the line, plus one entry for the end of
  // the text: size() == code points + 1. Kerning included, as drawn.
  std::vector<float> CharacterPositions(std::string_view utf8) const;

  TTF_Font* Handle() const { return _font; }
  // The same face with glyphs grown by `pixels` on every side (outlined text); opened on first
  // use. Null when the file can no longer be opened.
  TTF_Font* OutlineHandle(int pixels) const;

  Font(TTF_Font* font, std::string file, std::string path, int size);

 private:
  TTF_Font* _font;
  std::string _file;
  std::string _path;
  int _size;
  mutable std::vector<std::pair<int, TTF_Font*>> _outlined;
};

}  // namespace engine
