#pragma once
// Internal to engine/render: what one renderer keeps between frames. Everything here holds
// SDL textures of that renderer, so it is dropped before the renderer is destroyed.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;
struct Sprite;
class Font;

struct RendererLife {
  bool alive = true;
};

struct RendererCaches {
  std::map<std::string, std::shared_ptr<Texture>> textures;  // by resource path
  std::map<std::string, std::shared_ptr<Sprite>> sprites;    // by resource path
  std::set<std::string> reportedMissing;                     // each missing path logged once
  // Anti-aliased white rounded-rect masks by radius, and shadow masks by (radius, softness).
  std::map<int, std::shared_ptr<Texture>> roundedMasks;
  std::map<std::pair<int, int>, std::shared_ptr<Texture>> ringMasks;  // (radius, thickness)
  std::map<std::pair<int, int>, std::shared_ptr<Texture>> shadowMasks;
  // One font's glyphs at one outline in one colour, each an image in that colour (straight
  // alpha) copied as it is; a translucent text only adds an alpha modulation.
  struct ColouredGlyphs {
    std::vector<std::shared_ptr<Texture>> ascii;  // by code point below 128
    std::vector<bool> asciiReady;
    std::unordered_map<uint32_t, std::shared_ptr<Texture>> other;
    uint64_t lastUsedFrame = 0;
  };
  // By (font serial, outline pixels, RGB).
  std::map<std::tuple<uint64_t, int, uint32_t>, ColouredGlyphs> glyphs;
  uint64_t frame = 0;
};

// ARGB8888 is what the software renderer's surfaces use; textures in the same format blit
// without a per-pixel conversion.
constexpr uint32_t TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

}  // namespace engine
