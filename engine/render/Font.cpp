#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
struct FontCache {
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
  std::set<std::string> reported;
};
FontCache& Cache() {
  static FontCache cache;
  return cache;
}
bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("font system: ") + TTF_GetError());
    return false;
  }
  return true;
}
// UTF-8 code point starts, so positions are reported per character rather than per byte.
std::vector<size_t> CodePointStarts(std::string_view s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}
}  // namespace

Font::Font(TTF_Font* font, std::string file, std::string path, int size)
    : _font(font), _file(std::move(file)), _path(std::move(path)), _size(size) {}

Font::~Font() {
  // Fonts may be released after the font system was shut down at exit.
  if (TTF_WasInit() <= 0) return;
  TTF_CloseFont(_font);
  for (auto& [px, f] : _outlined) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Get(const std::string& resourcePath, int pixelSize) {
  auto& cache = Cache();
  auto key = std::make_pair(resourcePath, pixelSize);
  if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
  if (pixelSize <= 0 || !EnsureTtf()) return nullptr;
  std::string file = Resources::PathOf(resourcePath, ".ttf").string();
  TTF_Font* handle = TTF_OpenFont(file.c_str(), pixelSize);
  if (handle == nullptr) {
    if (cache.reported.insert(resourcePath).second)
      Log::Error("font \"" + resourcePath + "\" (" + file + "): " + TTF_GetError());
    cache.fonts[key] = nullptr;
    return nullptr;
  }
  TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
  auto font = std::make_shared<Font>(handle, file, resourcePath, pixelSize);
  cache.fonts[key] = font;
  return font;
}

void Font::ClearCache() { Cache() = FontCache{}; }

float Font::LineHeight() const { return static_cast<float>(TTF_FontLineSkip(_font)); }
float Font::Ascent() const { return static_cast<float>(TTF_FontAscent(_font)); }

glm::vec2 Font::Measure(std::string_view utf8) const {
  int w = 0, h = 0;
  std::string text(utf8);
  if (!text.empty()) TTF_SizeUTF8(_font, text.c_str(), &w, &h);
  return {static_cast<float>(w), LineHeight()};
}

std::vector<float> Font::CharacterPositions(std::string_view utf8) const {
  auto starts = CodePointStarts(utf8);
  std::vector<float> positions;
  positions.reserve(starts.size() + 1);
  for (size_t start : starts) positions.push_back(Measure(utf8.substr(0, start)).x);
  positions.push_back(Measure(utf8).x);
  return positions;
}

TTF_Font* Font::OutlineHandle(int pixels) const {
  for (auto& [px, f] : _outlined)
    if (px == pixels) return f;
  TTF_Font* f = TTF_OpenFont(_file.c_str(), _size);
  if (f == nullptr) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  TTF_SetFontOutline(f, pixels);
  _outlined.emplace_back(pixels, f);
  return f;
}

}  // namespace engine
