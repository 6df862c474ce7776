/*
 * Draws the bar from a cached image in an overlay render pass and repaints only what changed. On a
 * full repaint the pills go into _blank, which is copied into _image before the amounts are
 * painted on top. When just an amount changes, its old and new areas are restored from _blank and
 * drawn again. _painted, _paintedWidth and _amountBounds describe what _image holds, so they have
 * to change together with it.
 */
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
  // OnEnable adds no pass while there is no render context, so it is tried again each frame until
  // a pass exists.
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
  glm::ivec2 size(static_cast<int>(screen.x), static_cast<int>(height));
  bool whole = repaintEveryFrame || !_image || _paintedWidth != screen.x ||
               _painted.size() != entries.size();
  // Runs only if the sizes matched above, so _painted[i] is not read past its end.
  for (size_t i = 0; !whole && i < entries.size(); ++i) whole = _painted[i].icon != entries[i].icon;
  Rect all{0, 0, screen.x, height};
  if (whole) {
    if (!_image || _image->Size() != size) {
      _image = RenderTexture::Create(size.x, size.y, "hud");
      _blank = RenderTexture::Create(size.x, size.y, "hud pills");
      // Only ever copied, never blended: its pixels are the image's before its amounts.
      if (_blank) _blank->SetOpaque(true);
    }
    // With either image missing, the bar is painted straight to the current target for this frame.
    if (!_image || !_blank) {
      for (size_t i = 0; i < entries.size(); ++i)
        PaintPill(g, screen, i), PaintAmount(g, screen, i);
      return;
    }
    g.PushTarget(_blank.get());
    g.Clear(Color::Clear());
    for (size_t i = 0; i < entries.size(); ++i) PaintPill(g, screen, i);
    g.PopTarget();
    _amountBounds.clear();
    for (size_t i = 0; i < entries.size(); ++i)
      _amountBounds.push_back(MeasureAmount(g, screen, i));
    // Blended over the world every frame: from memory (straightened, as SDL blends it).
    _image->KeepMemoryCopy();
    g.PushTarget(_image.get());
    g.DrawTexture(_blank.get(), nullptr, all);
    for (size_t i = 0; i < entries.size(); ++i) PaintAmount(g, screen, i);
    _image->StraightenAlpha();
    g.PopTarget();
    _painted = entries;
    _paintedWidth = screen.x;
  } else {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (_painted[i].amount == entries[i].amount) continue;
      // Both areas matter: when "250" becomes "8", the wider old text has to be wiped as well.
      Rect now = MeasureAmount(g, screen, i), before = _amountBounds[i];
      _amountBounds[i] = now;
      _painted[i] = entries[i];
      Rect area = now.Empty()      ? before
                  : before.Empty() ? now
                                   : Rect::FromMinMax(glm::min(now.Min(), before.Min()),
                                                      glm::max(now.Max(), before.Max()));
      if (area.Empty()) continue;
      g.PushTarget(_image.get());
      g.PushClip(area);
      // The pills as they were before any amount was drawn on them, then the amounts there.
      g.DrawTexture(_blank.get(), &area, area);
      // Restoring the area also wipes any part of another amount that reaches into it, so each
      // overlapping one is drawn again under the clip.
      for (size_t j = 0; j < entries.size(); ++j)
        if (!_amountBounds[j].Intersect(area).Empty()) PaintAmount(g, screen, j);
      g.PopClip();
      // Only the fresh area, because the rest of the image has been straightened already.
      _image->StraightenAlpha(glm::ivec2(area.Min()), glm::ivec2(area.Max()));
      g.PopTarget();
    }
  }
  _image->SetOpaque(false);
  g.DrawTexture(_image.get(), nullptr, all);
}

Rect DemoHud::MeasureAmount(Graphics& g, glm::vec2 screen, size_t i) {
  if (_image) g.PushTarget(_image.get());
  // Runs the real painting code in measuring mode, so the bounds follow any change made to
  // PaintAmount.
  g.BeginMeasure();
  PaintAmount(g, screen, i);
  Graphics::Measure m = g.EndMeasure();
  if (_image) g.PopTarget();
  if (m.Empty()) return {};
  return Rect::FromMinMax(glm::vec2(m.min), glm::vec2(m.max));
}

namespace {
// Laid out for a 540-point-wide phone and scaled with the screen.
struct PillLayout {
  float k, x, y, pillH, iconSize;
  Rect pill;
  PillLayout(glm::vec2 screen, size_t count, size_t i) {
    k = screen.x / 540.0f;
    float margin = 10 * k, gap = 8 * k;
    pillH = 34 * k;
    // On a 540-wide screen with four pills this is (540 - 20 - 24) / 4 = 124, so the second starts
    // at 10 + 132 = 142.
    float pillW = (screen.x - 2 * margin - gap * (count - 1)) / std::max<size_t>(count, 1);
    y = 14 * k;
    x = margin + i * (pillW + gap);
    pill = {x + pillH * 0.35f, y, pillW - pillH * 0.35f, pillH};
    iconSize = pillH * 1.25f;
  }
};
}  // namespace

void DemoHud::PaintPill(Graphics& g, glm::vec2 screen, size_t i) {
  PillLayout l(screen, entries.size(), i);
  g.DrawShadow(l.pill, l.pillH / 2, 6 * l.k, Palette::SHADOW.WithAlpha(0.25f), {0, 2 * l.k},
               false);  // the pill is translucent: its shadow shows through
  g.FillRoundedRect(l.pill, l.pillH / 2, Palette::OUTLINE_DARK.WithAlpha(0.78f));
  auto icon = Sprite::Load(entries[i].icon);
  g.DrawSprite(icon.get(),
               {l.x - 2 * l.k, l.y + (l.pillH - l.iconSize) / 2, l.iconSize, l.iconSize});
}

void DemoHud::PaintAmount(Graphics& g, glm::vec2 screen, size_t i) {
  PillLayout l(screen, entries.size(), i);
  // The size does not go below 8: a 200-wide screen gives k = 0.37 and 6 after the cut, which is
  // raised to 8.
  auto font = Font::Get(Font::BOLD, std::max(8, static_cast<int>(18 * l.k)));
  if (!font) return;
  glm::vec2 size = font->Measure(entries[i].amount);
  float left = l.x + l.iconSize + 2 * l.k;
  // Centres the amount between the icon and the pill's right end. With k = 1, the first of four
  // pills and a 40-wide amount: 54.5 + (134 - 54.5 - 40) / 2 = 74.25.
  float textX = left + (l.pill.x + l.pill.w - left - size.x) / 2;
  g.DrawText(font.get(), entries[i].amount, {textX, l.y + (l.pillH - size.y) / 2},
             Palette::TEXT_LIGHT);
}

}  // namespace FENK
