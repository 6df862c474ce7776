#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using engine::Color;

struct ViewCase {
  float pitch, yaw, size;
  glm::ivec2 screen;
};

class CameraProjection : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraProjection, ScreenAndGroundPointsRoundTrip) {
  const ViewCase& c = GetParam();
  engine::OffscreenRenderContext context(c.screen.x, c.screen.y);
  engine::Engine engine;
  engine::Node* node = engine.ActiveScene().CreateNode("Camera");
  auto* camera = node->AddComponent<engine::Camera>();
  camera->orthographicSize = c.size;
  node->localRotation = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(c.pitch), glm::vec3(1, 0, 0));
  node->localPosition = {3, 20, -7};
  for (glm::vec3 ground : {glm::vec3(0, 0, 0), glm::vec3(5, 0, -2), glm::vec3(-4, 0, 9)}) {
    glm::vec3 screen = camera->WorldToScreen(ground);
    auto back = camera->ScreenToWorldOnPlane(glm::vec2(screen), 0);
    ASSERT_TRUE(back);
    EXPECT_NEAR(glm::distance(*back, ground), 0, 1e-3f);
  }
  // The orthographic size is half the view's height in world units.
  glm::vec3 top = camera->ScreenToWorld({c.screen.x / 2.0f, 0});
  glm::vec3 bottom = camera->ScreenToWorld({c.screen.x / 2.0f, float(c.screen.y)});
  EXPECT_NEAR(glm::distance(top, bottom), 2 * c.size, 1e-3f);
  // Zooming in (a smaller size) spreads two points further apart on screen.
  glm::vec2 a = camera->WorldToScreen({0, 0, 0}), b = camera->WorldToScreen({1, 0, 0});
  camera->orthographicSize = c.size / 2;
  glm::vec2 a2 = camera->WorldToScreen({0, 0, 0}), b2 = camera->WorldToScreen({1, 0, 0});
  EXPECT_NEAR(glm::distance(a2, b2), 2 * glm::distance(a, b), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Views, CameraProjection,
                         ::testing::Values(ViewCase{90, 0, 10, {540, 960}},
                                           ViewCase{52, -28, 13, {540, 960}},
                                           ViewCase{35, 120, 6, {960, 540}},
                                           ViewCase{70, 45, 20, {300, 300}}));

// A camera looking straight down at boxes on a plain ground.
class WorldDraw : public ::testing::Test {
 protected:
  WorldDraw() {
    engine::Node* node = engine.ActiveScene().CreateNode("Camera");
    camera = node->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    camera->background = GROUND;
    node->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    node->localPosition = {0, 30, 0};
  }
  engine::BoxRenderer* AddBox(glm::vec3 at, glm::vec3 size, Color color) {
    engine::Node* n = engine.ActiveScene().CreateNode("Box");
    n->localPosition = at;
    auto* box = n->AddComponent<engine::BoxRenderer>();
    box->size = size;
    box->color = color;
    return box;
  }
  glm::u8vec4 PixelOver(glm::vec3 world) {
    glm::vec2 p = camera->WorldToScreen(world);
    return context.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  void Draw() {
    engine.Frame(1.0f / 60);
    context.DrawFrame(Color::Black());
  }
  static constexpr Color GROUND = Color::Hex(0x80C060);
  engine::OffscreenRenderContext context{200, 200};
  engine::Engine engine;
  engine::Camera* camera;
};

TEST_F(WorldDraw, NearerBoxCoversFartherOneWhateverTheOrderTheyWereMade) {
  // Seen from above the taller box's top is nearer the camera.
  AddBox({0, 2, 0}, {2, 4, 2}, Color::Hex(0xFF0000));
  AddBox({0, 0.5f, 0}, {4, 1, 4}, Color::Hex(0x0000FF));
  Draw();
  glm::u8vec4 middle = PixelOver({0, 4, 0});
  EXPECT_GT(middle.r, 200) << "the tall red box's top is on top";
  EXPECT_LT(middle.b, 60);
  glm::u8vec4 rim = PixelOver({1.5f, 1, 1.5f});
  EXPECT_GT(rim.b, 200) << "the wide blue box shows around it";
  EXPECT_TRUE(Near(PixelOver({8, 0, 8}), GROUND));
}

TEST_F(WorldDraw, CullingMaskHidesOtherLayersAndTopFacesAreLitFully) {
  auto* box = AddBox({0, 0.5f, 0}, {4, 1, 4}, Color::Hex(0xC08040));
  box->layer = 3;
  camera->cullingMask = ~(1u << 3);
  Draw();
  EXPECT_TRUE(Near(PixelOver({0, 1, 0}), GROUND));
  camera->cullingMask = ~0u;
  Draw();
  EXPECT_TRUE(Near(PixelOver({0, 1, 0}), Color::Hex(0xC08040)))
      << "a face looking straight up keeps its colour";
}

TEST_F(WorldDraw, GroundChangesReachTheCachedGroundImage) {
  engine::Node* n = engine.ActiveScene().CreateNode("Yard");
  auto* quad = n->AddComponent<engine::QuadRenderer>();
  quad->size = {6, 6};
  quad->color = Color::Hex(0xDDDDDD);
  Draw();
  EXPECT_TRUE(Near(PixelOver({0, 0, 0}), Color::Hex(0xDDDDDD)));
  quad->SetColor(Color::Hex(0x202020));
  Draw();
  EXPECT_TRUE(Near(PixelOver({0, 0, 0}), Color::Hex(0x202020)));
  n->SetActive(false);
  Draw();
  EXPECT_TRUE(Near(PixelOver({0, 0, 0}), GROUND));
}

TEST_F(WorldDraw, MissingSpriteIsNamedAndTheRestIsDrawn) {
  LogCapture log;
  engine::Node* n = engine.ActiveScene().CreateNode("Marker");
  n->localPosition = {0, 1, 0};
  auto* sprite = n->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "Sprites/World/NoSuchMarker";
  AddBox({5, 0.5f, 5}, {2, 1, 2}, Color::Hex(0xFF0000));
  Draw();
  Draw();
  EXPECT_EQ(log.Count("Sprites/World/NoSuchMarker"), 1);
  EXPECT_GT(PixelOver({5, 1, 5}).r, 200);
}

TEST(SoftwareCanvas, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  std::vector<uint32_t> pixels(64 * 64, 0xFF000000u);
  engine::SoftwareCanvas canvas(pixels.data(), 64, {64, 64});
  // A translucent quad split on its diagonal: a pixel painted twice would be brighter.
  glm::vec2 a(3.3f, 5.1f), b(60.2f, 2.7f), c(58.9f, 61.4f), d(4.6f, 55.5f);
  glm::vec2 t1[3] = {a, b, c}, t2[3] = {a, c, d};
  canvas.FillConvex(t1, 3, Color::White().WithAlpha(0.5f));
  canvas.FillConvex(t2, 3, Color::White().WithAlpha(0.5f));
  for (uint32_t p : pixels) {
    uint32_t red = (p >> 16) & 255;
    EXPECT_TRUE(red == 0 || red == 128) << red;
  }
  EXPECT_EQ((pixels[32 * 64 + 32] >> 16) & 255, 128u);
}

TEST(SoftwareCanvas, BlendsPremultipliedSourcesOverOpaquePixels) {
  std::vector<uint32_t> pixels(4, 0xFF0000FFu);  // blue
  engine::SoftwareCanvas canvas(pixels.data(), 2, {2, 2});
  uint8_t rgba[] = {255, 0, 0, 128, 255, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0, 64};
  uint32_t src[4];
  engine::SoftwareCanvas::Premultiply(rgba, src, 4);
  canvas.Blit(src, 2, {0, 0}, {2, 2}, {0, 0});
  auto channel = [&](int i, int shift) { return int((pixels[i] >> shift) & 255); };
  EXPECT_NEAR(channel(0, 16), 128, 1);  // half red over blue
  EXPECT_NEAR(channel(0, 0), 127, 1);
  EXPECT_EQ(pixels[1], 0xFF0000FFu) << "transparent leaves it";
  EXPECT_EQ(pixels[2], 0xFFFF0000u) << "opaque replaces it";
  EXPECT_NEAR(channel(3, 8), 64, 1);
  EXPECT_NEAR(channel(3, 0), 191, 1);
}

}  // namespace
