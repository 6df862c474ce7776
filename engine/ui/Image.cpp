#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiDrawKey.h"

namespace engine {
namespace {

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
  if (path.empty() || RenderContext::Current() == nullptr) return nullptr;
  return Sprite::Load(path);
}

Rect FitAspect(const Rect& dst, glm::vec2 size) {
  if (size.x <= 0 || size.y <= 0) return dst;
  float scale = std::min(dst.w / size.x, dst.h / size.y);
  glm::vec2 fitted = size * scale;
  return {dst.x + (dst.w - fitted.x) * 0.5f, dst.y + (dst.h - fitted.y) * 0.5f, fitted.x, fitted.y};
}

}  // namespace

float Image::PreferredSize(int axis, float) {
  auto s = LoadSprite(sprite);
  if (!s) return -1;
  if (type == Type::Sliced || type == Type::Tiled) {
    const Borders& b = s->border;
    float border = axis == 0 ? b.left + b.right : b.top + b.bottom;
    return border / s->pixelsPerPoint * spriteScale;
  }
  return s->Size()[axis] * spriteScale;
}

void Image::Draw(UiDrawContext& context) {
  Color c = DrawColor(context.alpha);
  if (c.a <= 0.001f) return;
  Rect dst = context.ScreenRect();
  if (dst.Empty()) return;
  std::shared_ptr<Sprite> s;
  if (!sprite.empty()) {
    s = LoadSprite(sprite);
    if (!s) return;  // missing art: logged once by the loader, nothing drawn
  }
  if (type == Type::Filled) {
    DrawFilled(context, s.get(), dst, c);
  } else if (s) {
    DrawSprite(context, *s, dst, c);
  } else {
    DrawShape(context, dst, c);
  }
}

bool Image::AddDrawState(UiDrawKey& key) const {
  key.Add(sprite);
  key.Add(type);
  key.Add(fillMethod);
  key.Add(fillOrigin);
  key.Add(fillAmount);
  key.Add(fillClockwise);
  key.Add(preserveAspect);
  key.Add(spriteScale);
  key.Add(cornerRadius);
  return true;
}

void Image::DrawShape(UiDrawContext& context, const Rect& dst, Color c) {
  Graphics& g = context.graphics;
  float radius = cornerRadius * context.Scale().x;
  if (context.shadow != nullptr) {
    const Shadow& sh = *context.shadow;
    glm::vec2 scale = context.Scale();
    Color shadowColor = sh.effectColor;
    shadowColor.a *= context.alpha * color.a;
    // Under an opaque shape the shadow's middle is hidden: leave it out, it is the costly part.
    g.DrawShadow(dst, radius, sh.softness * scale.x, shadowColor,
                 {sh.effectDistance.x * scale.x, -sh.effectDistance.y * scale.y}, c.a >= 0.99f);
  }
  if (radius > 0.5f) {
    g.FillRoundedRect(dst, radius, c);
  } else {
    g.FillRect(dst, c);
  }
  if (context.outline != nullptr) {
    Color oc = context.outline->effectColor;
    oc.a *= context.alpha;
    g.StrokeRoundedRect(dst, radius, context.outline->effectDistance * context.Scale().x, oc);
  }
}

void Image::DrawSprite(UiDrawContext& context, const Sprite& s, Rect dst, Color c) {
  Graphics& g = context.graphics;
  float unitScale = spriteScale * context.Scale().x;  // screen pixels per sprite point
  switch (type) {
    case Type::Sliced:
      g.DrawSliced(&s, dst, c, unitScale);
      return;
    case Type::Tiled: {
      glm::vec2 tile = s.Size() * unitScale;
      if (tile.x < 1 || tile.y < 1) return;
      g.PushClip(dst);
      // Tiles start at the top-left corner; the clip cuts the last row and column.
      for (float y = dst.y; y < dst.y + dst.h; y += tile.y)
        for (float x = dst.x; x < dst.x + dst.w; x += tile.x)
          g.DrawSprite(&s, {x, y, tile.x, tile.y}, c);
      g.PopClip();
      return;
    }
    default:
      if (preserveAspect) dst = FitAspect(dst, s.Size());
      g.DrawSprite(&s, dst, c, context.AngleDegrees());
      return;
  }
}

void Image::DrawFilled(UiDrawContext& context, const Sprite* s, const Rect& dst, Color c) {
  Graphics& g = context.graphics;
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    // A fan from the centre; the first edge points at the origin side.
    constexpr int SEGMENTS = 48;
    static constexpr float START[4] = {90, 0, 270, 180};  // bottom, right, top, left (y down)
    float start = glm::radians(START[std::clamp(fillOrigin, 0, 3)]);
    float sweep = glm::two_pi<float>() * amount * (fillClockwise ? 1.0f : -1.0f);
    glm::vec2 centre = dst.Center();
    glm::vec2 half = dst.Size() * 0.5f;
    std::vector<Vertex> vertices;
    int steps = std::max(2, static_cast<int>(std::ceil(SEGMENTS * amount)));
    auto point = [&](float angle) {
      // The edge of the rectangle in the direction of `angle`, so the fill covers corners.
      glm::vec2 d{std::cos(angle), std::sin(angle)};
      float t = std::min(half.x / std::max(std::abs(d.x), 1e-4f),
                         half.y / std::max(std::abs(d.y), 1e-4f));
      return centre + d * t;
    };
    auto uv = [&](glm::vec2 p) {
      if (s == nullptr) return glm::vec2(0.0f);
      glm::vec2 rel = (p - dst.Min()) / dst.Size();
      glm::vec2 size = glm::vec2(s->texture->Size());
      return (s->rect.Min() + rel * s->rect.Size()) / size;
    };
    for (int i = 0; i < steps; ++i) {
      float a0 = start + sweep * static_cast<float>(i) / steps;
      float a1 = start + sweep * static_cast<float>(i + 1) / steps;
      glm::vec2 p0 = point(a0), p1 = point(a1);
      vertices.push_back({centre, c, uv(centre)});
      vertices.push_back({p0, c, uv(p0)});
      vertices.push_back({p1, c, uv(p1)});
    }
    g.DrawGeometry(s ? s->texture.get() : nullptr, vertices);
    return;
  }
  // Linear fills: the visible part of the rectangle, and the matching part of the sprite.
  Rect part = dst;
  bool horizontal = fillMethod == FillMethod::Horizontal;
  bool fromFar = horizontal ? fillOrigin == 1 : fillOrigin == 0;  // right, or bottom (y down)
  if (horizontal) {
    part.w = dst.w * amount;
    if (fromFar) part.x = dst.x + dst.w - part.w;
  } else {
    part.h = dst.h * amount;
    if (fromFar) part.y = dst.y + dst.h - part.h;
  }
  if (s == nullptr) {
    // A rounded bar fills inside its own outline: clip the full shape to the filled part.
    g.PushClip(part);
    DrawShape(context, dst, c);
    g.PopClip();
    return;
  }
  Rect source = s->rect;
  if (horizontal) {
    source.w = s->rect.w * amount;
    if (fromFar) source.x = s->rect.x + s->rect.w - source.w;
  } else {
    source.h = s->rect.h * amount;
    if (fromFar) source.y = s->rect.y + s->rect.h - source.h;
  }
  g.DrawTexture(s->texture.get(), &source, part, c);
}

}  // namespace engine
