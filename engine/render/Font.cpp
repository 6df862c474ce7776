/*
 * Loads fonts through SDL_ttf and answers what text layout and drawing need: advances, kerning,
 * pen positions and an alpha bitmap per glyph. Get hands out shared fonts from a cache by path and
 * size. Strings are decoded by NextCodePoint, and pens add up in 1/64 pixels, so fractions are
 * kept until the final rounding to whole pixels. Measurements and glyphs are filled in on first
 * use behind const methods, so those calls write to caches and are not plain reads.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
struct FontCache {
  // A null entry records a failed load, so the file is not opened again until ClearCache.
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
  std::set<std::string> reported;
};
FontCache& Cache() {
  static FontCache cache;
  return cache;
}
uint64_t g_serial = 0;
bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("font system: ") + TTF_GetError());
    return false;
  }
  return true;
}
// Picks the shortest form that fits: 0xE9 becomes the bytes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
constexpr uint32_t REPLACEMENT = 0xFFFD;
// Line breaks and other control characters are never drawn; they take no room either.
bool IsControl(uint32_t cp) { return cp < 0x20 || cp == 0x7F; }
}  // namespace

// The fill values mean not measured yet: -1 cannot be an advance, which is clamped to zero or
// more, and INT32_MIN leaves real negative kerning usable.
Font::Font(TTF_Font* font, std::string file, std::string path, int size)
    : _font(font),
      _file(std::move(file)),
      _path(std::move(path)),
      _size(size),
      _serial(++g_serial),
      _asciiAdvance(128, -1),
      _asciiKerning(128 * 128, INT32_MIN) {
  _kerns = font != nullptr && TTF_GetFontKerning(font) != 0;
}

Font::~Font() {
  // Fonts may be released after the font system was shut down at exit.
  if (TTF_WasInit() <= 0) return;
  TTF_CloseFont(_font);
  for (auto& [px, f] : _outlined) TTF_CloseFont(f);
}

// Failures to open are cached as null per size but logged once per path. A bad size or a font
// system that did not start is not cached, so a later call tries again.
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

// Fonts still held elsewhere live on through their shared pointers; a path that failed is tried
// and logged again.
void Font::ClearCache() { Cache() = FontCache{}; }

float Font::LineHeight() const { return static_cast<float>(TTF_FontLineSkip(_font)); }
float Font::Ascent() const { return static_cast<float>(TTF_FontAscent(_font)); }

// Needs i < s.size() and moves i forward by at least one byte, so loops over a string end. A
// broken or cut-off sequence yields U+FFFD and skips one byte, and decoding picks up again at the
// next.
uint32_t Font::NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return b < 0x80 ? b : REPLACEMENT;
  }
  // The mask drops the length bits: for C3 A9 it keeps 3, and (3 << 6) | 0x29 is 0xE9.
  uint32_t cp = length == 1 ? b : b & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return REPLACEMENT;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += length;
  return cp;
}

int32_t Font::Advance64(uint32_t cp) const {
  if (cp < 128 && _asciiAdvance[cp] >= 0) return _asciiAdvance[cp];
  if (cp >= 128)
    if (auto it = _advance.find(cp); it != _advance.end()) return it->second;
  int32_t advance = 0;
  if (!IsControl(cp)) {
    // SDL_ttf lays a string out with advances in 1/64 pixels but reports whole pixels only; 65
    // copies of the glyph are 64 advances longer than one, whole pixels or not.
    std::string one, many;
    AppendUtf8(one, cp);
    for (int k = 0; k < 65; ++k) many += one;
    int w1 = 0, w65 = 0, h = 0;
    // At 7.5 pixels per glyph, one copy may report 8 and 65 copies 488; the difference of 480 is
    // 7.5 in 1/64 pixels. A failed measurement leaves 0.
    if (TTF_SizeUTF8(_font, one.c_str(), &w1, &h) == 0 &&
        TTF_SizeUTF8(_font, many.c_str(), &w65, &h) == 0)
      advance = std::max(0, w65 - w1);
  }
  if (cp < 128)
    _asciiAdvance[cp] = advance;
  else
    _advance[cp] = advance;
  return advance;
}

// The font reports whole pixels, stored times 64 to match the pens. Order matters: the pair A, V
// has slot 65 * 128 + 86 = 8406.
int32_t Font::Kerning64(uint32_t previous, uint32_t cp) const {
  if (!_kerns || IsControl(previous) || IsControl(cp)) return 0;
  int32_t* slot = nullptr;
  if (previous < 128 && cp < 128) {
    slot = &_asciiKerning[previous * 128 + cp];
    if (*slot != INT32_MIN) return *slot;
  } else {
    uint64_t key = (uint64_t(previous) << 32) | cp;
    if (auto it = _kerning.find(key); it != _kerning.end()) return it->second;
    slot = &_kerning[key];
  }
  *slot = 64 * TTF_GetFontKerningSizeGlyphs32(_font, previous, cp);
  return *slot;
}

// Leaves one more pen than code points, the last being the end of the text. Two glyphs of 480 with
// kerning -64 give 0, 416 and 896; an empty string gives a single 0.
void Font::Pens(std::string_view utf8, std::vector<uint32_t>& codePoints,
                std::vector<int32_t>& pens) const {
  codePoints.clear();
  pens.clear();
  int32_t pen = 0;
  uint32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodePoint(utf8, i);
    if (!codePoints.empty()) pen += Kerning64(previous, cp);
    codePoints.push_back(cp);
    pens.push_back(pen);
    pen += Advance64(cp);
    previous = cp;
  }
  pens.push_back(pen);
}

// The walk of Pens without its vectors; the two must stay in step. A final pen of 896 becomes a
// width of 14 pixels, and fractions are dropped.
glm::vec2 Font::Measure(std::string_view utf8) const {
  int32_t pen = 0;
  uint32_t previous = 0;
  bool first = true;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodePoint(utf8, i);
    if (!first) pen += Kerning64(previous, cp);
    pen += Advance64(cp);
    previous = cp;
    first = false;
  }
  return {static_cast<float>(pen >> 6), LineHeight()};
}

std::vector<float> Font::CharacterPositions(std::string_view utf8) const {
  std::vector<uint32_t> codePoints;
  std::vector<int32_t> pens;
  Pens(utf8, codePoints, pens);
  std::vector<float> positions(pens.size());
  for (size_t i = 0; i < pens.size(); ++i) positions[i] = static_cast<float>(pens[i] >> 6);
  return positions;
}

// Sets are held by pointer, so a returned reference survives the growth of `_sets`.
Font::GlyphSet& Font::Set(int outline) const {
  for (auto& set : _sets)
    if (set->outline == outline) return *set;
  auto set = std::make_unique<GlyphSet>();
  set->outline = outline;
  set->ascii.resize(128);
  set->asciiReady.assign(128, false);
  _sets.push_back(std::move(set));
  return *_sets.back();
}

const Font::Glyph& Font::GetGlyph(uint32_t cp, int outline) const {
  GlyphSet& set = Set(std::max(0, outline));
  if (cp < 128) {
    if (!set.asciiReady[cp]) {
      set.ascii[cp] = Render(cp, set.outline);
      set.asciiReady[cp] = true;
    }
    return set.ascii[cp];
  }
  auto it = set.other.find(cp);
  if (it == set.other.end()) it = set.other.emplace(cp, Render(cp, set.outline)).first;
  return it->second;
}

// The advance comes from the plain font even for an outlined glyph, so both keep the same spacing.
// Control characters and failed renders return it with no bitmap.
Font::Glyph Font::Render(uint32_t cp, int outline) const {
  Glyph glyph;
  glyph.advance64 = Advance64(cp);
  TTF_Font* handle = outline > 0 ? OutlineHandle(outline) : _font;
  if (handle == nullptr || IsControl(cp)) return glyph;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(handle, cp, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return glyph;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return glyph;
  auto alphaAt = [&](int x, int y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                  static_cast<ptrdiff_t>(y) * argb->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  // Starts as an inside-out box, so a glyph without visible pixels, such as a space, leaves x1
  // below x0 and gets no bitmap.
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alphaAt(x, y) != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    // A one-glyph surface starts at the glyph's left edge when that lies left of the pen (a
    // "j"), else at the pen; its rows are the line box's, grown by the outline on each side,
    // and an outlined line is drawn that much up and left of the plain one.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(handle, cp, &minx, &maxx, &miny, &maxy, &advance);
    glyph.offset = {x0 + std::min(0, minx), y0 - outline};
    glyph.size = {x1 - x0 + 1, y1 - y0 + 1};
    glyph.alpha.resize(static_cast<size_t>(glyph.size.x) * glyph.size.y);
    for (int y = 0; y < glyph.size.y; ++y)
      for (int x = 0; x < glyph.size.x; ++x)
        glyph.alpha[static_cast<size_t>(y) * glyph.size.x + x] = alphaAt(x0 + x, y0 + y);
  }
  SDL_FreeSurface(argb);
  return glyph;
}

// Opens a separate handle per outline width, because the outline is a setting of the handle and
// would change what `_font` measures. The destructor closes it.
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
