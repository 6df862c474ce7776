#include "game/devscenes/demo/DemoHud.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace FENK {
using namespace engine;

void DemoHud::LateUpdate(const FrameTime&) {
  if (_pass == 0) OnEnable();
}

void DemoHud::OnEnable() {
  if (_pass != 0) return;
  if (auto* context = RenderContext::Current())
    _pass = context->AddPass(
        RenderOrder::OVERLAY_UI, [this](Graphics& g) { Draw(g); }, "hud");
}

void DemoHud::OnDisable() {
  if (_pass != 0)
    if (auto* context = RenderContext::Current()) context->RemovePass(_pass);
  _pass = 0;
}

void DemoHud::Draw(Graphics& g) {
  glm::vec2 screen = g.TargetSize();
  float height = 64 * screen.x / 540.0f;
  bool whole = repaintEveryFrame || !_image || _paintedWidth != screen.x ||
               _painted.size() != entries.size();
  for (size_t i = 0; !whole && i < entries.size(); ++i) whole = _painted[i].icon != entries[i].icon;
  if (whole) {
    if (!_image || _image->Size() != glm::ivec2(int(screen.x), int(height)))
      _image = RenderTexture::Create(static_cast<int>(screen.x), static_cast<int>(height), "hud");
    if (!_image) {
      for (size_t i = 0; i < entries.size(); ++i) PaintPill(g, screen, i);
      return;
    }
    _pillBounds.clear();
    _pillsExact = true;
    for (size_t i = 0; i < entries.size(); ++i)
      _pillBounds.push_back(MeasurePill(g, screen, i, _pillsExact));
    g.PushTarget(_image.get());
    g.Clear(Color::Clear());
    for (size_t i = 0; i < entries.size(); ++i) PaintPill(g, screen, i);
    g.PopTarget();
    _painted = entries;
    _paintedWidth = screen.x;
  } else {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (_painted[i].amount == entries[i].amount) continue;
      bool exact = _pillsExact;
      Rect now = MeasurePill(g, screen, i, exact);
      Rect before = _pillBounds[i];
      Rect area =
          Rect::FromMinMax(glm::min(now.Min(), before.Min()), glm::max(now.Max(), before.Max()));
      // Pixels that a narrower clip could change (a scaled icon) are repainted whole.
      if (!exact) area = {0, 0, screen.x, height};
      _pillBounds[i] = now;
      _painted[i] = entries[i];
      g.PushTarget(_image.get());
      g.PushClip(area);
      g.ClearRect(area);
      for (size_t j = 0; j < entries.size(); ++j)
        if (!_pillBounds[j].Intersect(area).Empty()) PaintPill(g, screen, j);
      g.PopClip();
      g.PopTarget();
    }
  }
  g.DrawTexture(_image.get(), nullptr, {0, 0, float(_image->Size().x), float(_image->Size().y)});
}

Rect DemoHud::MeasurePill(Graphics& g, glm::vec2 screen, size_t i, bool& exact) {
  if (_image) g.PushTarget(_image.get());
  g.BeginMeasure();
  PaintPill(g, screen, i);
  Graphics::Measure m = g.EndMeasure();
  if (_image) g.PopTarget();
  exact = exact && !m.clipSensitive;
  if (m.Empty()) return {};
  return Rect::FromMinMax(glm::vec2(m.min), glm::vec2(m.max));
}

void DemoHud::PaintPill(Graphics& g, glm::vec2 screen, size_t i) {
  // Laid out for a 540-point-wide phone and scaled with the screen.
  float k = screen.x / 540.0f;
  auto font = Font::Get(Font::BOLD, std::max(8, static_cast<int>(18 * k)));
  float margin = 10 * k, gap = 8 * k;
  float pillH = 34 * k;
  float pillW =
      (screen.x - 2 * margin - gap * (entries.size() - 1)) / std::max<size_t>(entries.size(), 1);
  float y = 14 * k;
  float x = margin + i * (pillW + gap);
  Rect pill{x + pillH * 0.35f, y, pillW - pillH * 0.35f, pillH};
  g.DrawShadow(pill, pillH / 2, 6 * k, Palette::SHADOW.WithAlpha(0.25f), {0, 2 * k},
               false);  // the pill is translucent: its shadow shows through
  g.FillRoundedRect(pill, pillH / 2, Palette::OUTLINE_DARK.WithAlpha(0.78f));
  float iconSize = pillH * 1.25f;
  auto icon = Sprite::Load(entries[i].icon);
  g.DrawSprite(icon.get(), {x - 2 * k, y + (pillH - iconSize) / 2, iconSize, iconSize});
  if (font) {
    glm::vec2 size = font->Measure(entries[i].amount);
    float textX = x + iconSize + 2 * k + (pill.x + pill.w - x - iconSize - 2 * k - size.x) / 2;
    g.DrawText(font.get(), entries[i].amount, {textX, y + (pillH - size.y) / 2},
               Palette::TEXT_LIGHT);
  }
}

}  // namespace FENK
