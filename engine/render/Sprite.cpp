/*
 * Turns a resource path into a sprite shared through the current renderer's cache: drawn by a
 * generator when the art library has one for the path, otherwise loaded from a PNG with an
 * optional JSON description beside it. Load stores its result under the path even when it is null,
 * so a failed path is not tried again. LoadAtHeight keeps separate entries per pixel height and
 * asks Load first, because the natural height gives the scale to pass to the generator.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RendererCaches.h"

namespace engine {
namespace {

// The texture is made with FromPixels, so unlike a PNG loaded by Texture::Load it has the CPU
// pixels that drawing in memory needs.
std::shared_ptr<Sprite> FromArt(const std::string& path, const ArtLibrary::Generator& generate,
                                float scale = 1.0f) {
  ArtPiece piece = generate(scale);
  auto pixels = piece.raster.Rgba8();
  auto texture =
      Texture::FromPixels(piece.raster.Width(), piece.raster.Height(), pixels.data(), path);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = texture;
  sprite->rect = {0, 0, float(piece.raster.Width()), float(piece.raster.Height())};
  sprite->border = piece.border;
  sprite->pivot = piece.pivot;
  sprite->pixelsPerPoint = piece.pixelsPerPoint;
  return sprite;
}

// The optional description beside an image: border, pivot and source rect.
bool ReadSidecar(const std::string& path, Sprite& sprite, std::string& error) {
  // Having no description is a success: the sprite keeps the whole-image rect set by Load.
  if (!Resources::Exists(path, ".sprite.json")) return true;
  auto json = Resources::LoadJson(path + ".sprite", &error);
  if (!json) return false;
  // An absent key succeeds and leaves `out` empty, which is how the code below tells a value not
  // given from one to apply.
  auto numbers = [&](const char* key, size_t count, std::vector<float>& out) {
    if (!json->contains(key)) return true;
    const Json& v = (*json)[key];
    if (!v.is_array() || v.size() != count) {
      error =
          std::string("\"") + key + "\" must be an array of " + std::to_string(count) + " numbers";
      return false;
    }
    for (auto& n : v) {
      if (!n.is_number()) {
        error = std::string("\"") + key + "\" must hold numbers";
        return false;
      }
      out.push_back(n.get<float>());
    }
    return true;
  };
  std::vector<float> border, pivot, rect;
  // All three are checked before any is applied, so a malformed one leaves the sprite untouched.
  if (!numbers("border", 4, border) || !numbers("pivot", 2, pivot) || !numbers("rect", 4, rect))
    return false;
  if (!border.empty()) sprite.border = {border[0], border[1], border[2], border[3]};
  if (!pivot.empty()) sprite.pivot = {pivot[0], pivot[1]};
  if (!rect.empty()) sprite.rect = {rect[0], rect[1], rect[2], rect[3]};
  if (json->contains("pixelsPerPoint") && (*json)["pixelsPerPoint"].is_number())
    sprite.pixelsPerPoint = (*json)["pixelsPerPoint"].get<float>();
  return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath) {
  auto* context = RenderContext::Current();
  if (context == nullptr) return nullptr;
  auto& caches = context->Caches();
  if (auto it = caches.sprites.find(resourcePath); it != caches.sprites.end()) return it->second;

  std::shared_ptr<Sprite> sprite;
  if (auto* generate = ArtLibrary::Find(resourcePath)) {
    sprite = FromArt(resourcePath, *generate);
  } else if (Resources::Exists(resourcePath, ".png")) {
    if (auto texture = Texture::Load(resourcePath)) {
      sprite = std::make_shared<Sprite>();
      sprite->name = resourcePath;
      sprite->texture = texture;
      sprite->rect = {0, 0, float(texture->Size().x), float(texture->Size().y)};
      std::string error;
      // A bad description drops the whole sprite, though its texture stays in the texture cache.
      if (!ReadSidecar(resourcePath, *sprite, error)) {
        Log::Error("sprite \"" + resourcePath + "\": " + error);
        sprite.reset();
      }
    }
  } else {
    Log::Error("sprite \"" + resourcePath + "\": no such art and no file " +
               Resources::PathOf(resourcePath, ".png").string());
  }
  caches.sprites[resourcePath] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAtHeight(const std::string& resourcePath, int pixelHeight) {
  auto* context = RenderContext::Current();
  if (context == nullptr || pixelHeight <= 0) return nullptr;
  auto* generate = ArtLibrary::Find(resourcePath);
  // Without a generator nothing can be redrawn at another size, so the natural sprite comes back
  // whatever height was asked for.
  if (generate == nullptr) return Load(resourcePath);
  auto& caches = context->Caches();
  std::string key = resourcePath + "@" + std::to_string(pixelHeight);
  if (auto it = caches.sprites.find(key); it != caches.sprites.end()) return it->second;
  auto natural = Load(resourcePath);
  std::shared_ptr<Sprite> sprite;
  if (natural && natural->rect.h > 0) {
    // A natural height of 40 and a request for 60 give a scale of 1.5. Setting pixelsPerPoint to 1
    // marks the result as sized in pixels, which SpriteRenderer checks before using its rect
    // unscaled.
    sprite = FromArt(resourcePath, *generate, pixelHeight / natural->rect.h);
    if (sprite) sprite->pixelsPerPoint = 1.0f;
  }
  caches.sprites[key] = sprite;
  return sprite;
}

}  // namespace engine
