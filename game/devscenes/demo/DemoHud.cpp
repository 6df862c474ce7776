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
  bool same = _image && _paintedWidth == screen.x && _painted.size() == entries.size();
  for (size_t i = 0; same && i < entries.size(); ++i)
    same = _painted[i].icon == entries[i].icon && _painted[i].amount == entries[i].amount;
  if (!same) {
    _image = RenderTexture::Create(static_cast<int>(screen.x), static_cast<int>(height), "hud");
    if (!_image) return Paint(g, screen);
    g.PushTarget(_image.get());
    g.Clear(Color::Clear());
    Paint(g, screen);
    g.PopTarget();
    _painted = entries;
    _paintedWidth = screen.x;
  }
  g.DrawTexture(_image.get(), nullptr, {0, 0, float(_image->Size().x), float(_image->Size().y)});
}

void DemoHud::Paint(Graphics& g, glm::vec2 screen) {
  // Laid out for a 540-point-wide phone and scaled with the screen.
  float k = screen.x / 540.0f;
  auto font = Font::Get(Font::BOLD, std::max(8, static_cast<int>(18 * k)));
  float margin = 10 * k, gap = 8 * k;
  float pillH = 34 * k;
  float pillW =
      (screen.x - 2 * margin - gap * (entries.size() - 1)) / std::max<size_t>(entries.size(), 1);
  float y = 14 * k;
  for (size_t i = 0; i < entries.size(); ++i) {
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
}

}  // namespace FENK
