#include <gtest/gtest.h>

#include <functional>

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/devscenes/Gallery.h"
#include "tests/engine/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Node;

constexpr glm::ivec2 SCREEN{540, 960};
// Not black, so a canvas blended wrongly over what lies under it shows.
constexpr Color UNDER = Color::Hex(0x336699);
// Colour levels a picture with transparent pixels loses to rounding: its colours are stored
// multiplied by their alpha and divided out again, in 8 bits.
constexpr int TRANSLUCENT_ROUNDING = 4;

struct Frame {
  std::vector<uint8_t> rgba;
  // The largest difference of any channel of any pixel.
  int MaxDifference(const Frame& o) const {
    int most = 0;
    for (size_t i = 0; i < rgba.size() && i < o.rgba.size(); ++i)
      most = std::max(most, std::abs(int(rgba[i]) - int(o.rgba[i])));
    return rgba.size() == o.rgba.size() ? most : 256;
  }
};

// A software renderer with the UI on it, drawing whole frames and reading them back.
struct Rig {
  // One frame of the world, drawn.
  Frame Draw() {
    world.Frame();
    return DrawAgain();
  }
  Frame DrawAgain() {
    context.DrawFrame(UNDER);
    Frame f;
    glm::ivec2 size;
    EXPECT_TRUE(context.ReadPixels(f.rgba, size));
    return f;
  }
  // Frames until the canvas is shown from its picture; the last one.
  Frame DrawUntilReused() {
    uint64_t reused = Counts().reused;
    Frame f;
    for (int i = 0; i < 4 && Counts().reused == reused; ++i) f = Draw();
    EXPECT_GT(Counts().reused, reused) << "a still canvas is shown from its picture";
    return f;
  }
  // The last frame's layout drawn again with every picture redrawn whole: what redrawing only
  // the changed parts must show, to the last bit.
  Frame Whole() {
    world.ui.redrawWholeCanvases = true;
    Frame f = DrawAgain();
    world.ui.redrawWholeCanvases = false;
    return f;
  }
  // The last frame's layout drawn again without the cache: what the frame must show.
  Frame Truth() {
    world.ui.cacheCanvases = false;
    Frame f = DrawAgain();
    world.ui.cacheCanvases = true;
    return f;
  }
  const engine::UiSystem::DrawCounts& Counts() const { return world.ui.Counts(); }

  // Translucent panels with shadows, outlined text and a faded group over the frame's
  // background: no backdrop, so the picture keeps transparent pixels.
  Node* BuildPanels() {
    Node* canvas = world.Canvas();
    Node* panel = UiWorld::Element(canvas, "Panel", {0.5f, 0.5f}, {700, 500});
    auto* image = panel->AddComponent<engine::Image>();
    image->color = Color::Hex(0xF4F8FB, 0.8f);
    image->cornerRadius = 40;
    panel->AddComponent<engine::Shadow>();
    Node* label = UiWorld::Element(panel, "Label", {0.5f, 0.5f}, {600, 120}, {0, 120});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Refinery 12,3M";
    text->fontSize = 56;
    text->color = Color::Hex(0x2F6FB5);
    label->AddComponent<engine::Outline>()->effectColor = Color::Hex(0xFFFFFF, 0.6f);
    Node* group = UiWorld::Element(panel, "Group", {0.5f, 0.5f}, {500, 160}, {0, -100});
    group->AddComponent<engine::CanvasGroup>()->alpha = 0.6f;
    auto* badge = group->AddComponent<engine::Image>();
    badge->color = Color::Hex(0xF2A93B);
    badge->cornerRadius = 80;
    return canvas;
  }

  engine::OffscreenRenderContext context{SCREEN.x, SCREEN.y};
  UiWorld world{SCREEN};
};

Node* BuildGallery(Rig& rig) {
  Node* gallery = FENK::BuildGallery(rig.world.engine.ActiveScene());
  for (int i = 0; i < 60; ++i) rig.world.Frame();  // the pop-in has played
  return gallery;
}

TEST(CanvasCache, ShowsWhatDrawingDirectlyShows) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> build;
    int tolerance;
  };
  const std::vector<Case> cases = {
      {"gallery on its opaque backdrop", [](Rig& rig) { BuildGallery(rig); }, 0},
      {"translucent panels over the world", [](Rig& rig) { rig.BuildPanels(); },
       TRANSLUCENT_ROUNDING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.build(rig);
    Frame cached = rig.DrawUntilReused();
    EXPECT_LE(cached.MaxDifference(rig.Truth()), c.tolerance);
  }
}

TEST(CanvasCache, AChangeShowsInTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(Node* canvas)> change;
  };
  auto text = [](Node* canvas) {
    return canvas->Find("Panel/Label")->GetComponent<engine::Text>();
  };
  auto panel = [](Node* canvas) { return canvas->Find("Panel")->GetComponent<engine::Image>(); };
  const std::vector<Case> cases = {
      {"text", [&](Node* c) { text(c)->text = "Refinery 12,4M"; }},
      {"text colour", [&](Node* c) { text(c)->color = Color::Hex(0xC0392B); }},
      {"image colour", [&](Node* c) { panel(c)->color = Color::Hex(0xDDE8F3, 0.8f); }},
      {"corner radius", [&](Node* c) { panel(c)->cornerRadius = 8; }},
      {"control tint", [&](Node* c) { panel(c)->SetTint(Color::Hex(0xD9D9D9)); }},
      {"size",
       [](Node* c) { c->Find("Panel")->GetComponent<engine::RectTransform>()->sizeDelta.x = 760; }},
      {"group alpha tween step",
       [](Node* c) { c->Find("Panel/Group")->GetComponent<engine::CanvasGroup>()->alpha = 0.55f; }},
      {"shadow softness",
       [](Node* c) { c->Find("Panel")->GetComponent<engine::Shadow>()->softness = 30; }},
      {"outline colour",
       [](Node* c) {
         c->Find("Panel/Label")->GetComponent<engine::Outline>()->effectColor = Color::Black();
       }},
      {"element hidden", [](Node* c) { c->Find("Panel/Group")->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    Node* canvas = rig.BuildPanels();
    Frame before = rig.DrawUntilReused();
    c.change(canvas);
    uint64_t reused = rig.Counts().reused;
    Frame next = rig.Draw();
    EXPECT_EQ(rig.Counts().reused, reused) << "the changed frame is not the old picture";
    EXPECT_GT(next.MaxDifference(before), 0) << "the change is on screen";
    EXPECT_EQ(next.MaxDifference(rig.Whole()), 0);
    EXPECT_LE(next.MaxDifference(rig.Truth()), TRANSLUCENT_ROUNDING);
    Frame again = rig.DrawUntilReused();
    EXPECT_LE(again.MaxDifference(rig.Truth()), TRANSLUCENT_ROUNDING)
        << "the picture is made again from the change";
  }
}

TEST(CanvasCache, ScrollingAndABackdropTurningTranslucentShowAtOnce) {
  Rig rig;
  Node* gallery = BuildGallery(rig);
  Frame before = rig.DrawUntilReused();

  auto* list = rig.world.engine.FindComponent<engine::ScrollRect>();
  list->content->anchoredPosition.y += 150;
  Frame scrolled = rig.Draw();
  EXPECT_GT(scrolled.MaxDifference(before), 0);
  EXPECT_EQ(scrolled.MaxDifference(rig.Truth()), 0);
  EXPECT_EQ(scrolled.MaxDifference(rig.Whole()), 0);

  // An opaque backdrop spares the frame its clear; once it is translucent the frame's
  // background must show through it again, not the last frame's pixels.
  rig.DrawUntilReused();
  gallery->Find("Background")->GetComponent<engine::Image>()->color.a = 0.5f;
  // A change of the whole canvas is drawn straight onto the screen, and its picture made in
  // the next frame, which must then show exactly what a whole redraw does.
  Frame translucent = rig.Draw();
  Frame captured = rig.Draw();
  EXPECT_EQ(captured.MaxDifference(rig.Whole()), 0);
  EXPECT_LE(translucent.MaxDifference(rig.Truth()), TRANSLUCENT_ROUNDING);
  EXPECT_LE(captured.MaxDifference(translucent), TRANSLUCENT_ROUNDING);
}

TEST(CanvasCache, StillFramesReuseThePictureAndLiveContentIsDrawnEveryFrame) {
  Rig rig;
  Node* canvas = rig.BuildPanels();
  rig.DrawUntilReused();
  auto counts = rig.Counts();
  for (int i = 0; i < 5; ++i) rig.Draw();
  EXPECT_EQ(rig.Counts().reused, counts.reused + 5);
  EXPECT_EQ(rig.Counts().redrawn, counts.redrawn);
  EXPECT_EQ(rig.Counts().direct, counts.direct);

  // A texture handed over at run time may be drawn into between frames: its part of the
  // picture is drawn again every frame.
  Node* live = UiWorld::Element(canvas, "Live", {0.5f, 0.5f}, {100, 100});
  std::vector<uint8_t> red(4 * 4 * 4, 255);
  for (size_t i = 1; i < red.size(); i += 4) red[i] = red[i + 1] = 0;
  live->AddComponent<engine::RawImage>()->SetTexture(engine::Texture::FromPixels(4, 4, red.data()));
  counts = rig.Counts();
  Frame last;
  for (int i = 0; i < 3; ++i) last = rig.Draw();
  EXPECT_EQ(rig.Counts().reused, counts.reused);
  EXPECT_LE(last.MaxDifference(rig.Truth()), TRANSLUCENT_ROUNDING);
}

}  // namespace
