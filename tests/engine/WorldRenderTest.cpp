/*
 * Checks world drawing by rendering small scenes off screen and reading pixels back, and the
 * software canvas by filling plain pixel buffers. The WorldDraw tests build nodes, call Draw, then
 * find the pixel over a world point through the same camera that drew it. The camera cases send
 * ground points to the screen and back for several views. The canvas tests compare its output with
 * results worked out more simply, such as testing pixel centres one by one or filling single
 * columns. Buffer pixels are packed as 0xAARRGGBB.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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
  // The camera is never handed a screen size; this context is the only place it is given, so it
  // has to exist before any projection.
  engine::OffscreenRenderContext context(c.screen.x, c.screen.y);
  engine::Engine engine;
  engine::Node* node = engine.ActiveScene().CreateNode("Camera");
  auto* camera = node->AddComponent<engine::Camera>();
  camera->orthographicSize = c.size;
  // The right-hand factor acts first: the camera is pitched about X, then the result is turned
  // about the world's Y. Swapping the factors would make the yawed views roll.
  node->localRotation = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(c.pitch), glm::vec3(1, 0, 0));
  node->localPosition = {3, 20, -7};
  for (glm::vec3 ground : {glm::vec3(0, 0, 0), glm::vec3(5, 0, -2), glm::vec3(-4, 0, 9)}) {
    glm::vec3 screen = camera->WorldToScreen(ground);
    // The ground points all have y 0, so meeting the plane at height 0 must give the same point
    // back.
    auto back = camera->ScreenToWorldOnPlane(glm::vec2(screen), 0);
    ASSERT_TRUE(back);
    EXPECT_NEAR(glm::distance(*back, ground), 0, 1e-3f);
  }
  // The orthographic size is half the view's height in world units.
  glm::vec3 top = camera->ScreenToWorld({c.screen.x / 2.0f, 0});
  glm::vec3 bottom = camera->ScreenToWorld({c.screen.x / 2.0f, float(c.screen.y)});
  // For the first view, size 10 makes the 960 rows span 20 world units.
  EXPECT_NEAR(glm::distance(top, bottom), 2 * c.size, 1e-3f);
  // Zooming in (a smaller size) spreads two points further apart on screen.
  glm::vec2 a = camera->WorldToScreen({0, 0, 0}), b = camera->WorldToScreen({1, 0, 0});
  camera->orthographicSize = c.size / 2;
  glm::vec2 a2 = camera->WorldToScreen({0, 0, 0}), b2 = camera->WorldToScreen({1, 0, 0});
  // In the first view one unit along X covers 960 / 20 = 48 pixels at size 10 and 96 at size 5.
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
    // A pitch of 90 degrees points the view down the Y axis, so a greater y means nearer the
    // camera, and x and z alone decide where a point lands on screen.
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
  // Reads the last drawn image, so Draw has to come first and the camera must not change in
  // between. With 200 pixels for 20 units, one unit is 10 pixels, which leaves the sampled points
  // well clear of box edges.
  glm::u8vec4 PixelOver(glm::vec3 world) {
    glm::vec2 p = camera->WorldToScreen(world);
    return context.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Runs an engine frame before rendering, so changes made to nodes since the last call are in the
  // image. The black clear colour differs from GROUND, so a ground-coloured pixel must come from
  // the camera's background.
  void Draw() {
    engine.Frame(1.0f / 60);
    context.DrawFrame(Color::Black());
  }
  static constexpr Color GROUND = Color::Hex(0x80C060);
  // Declared ahead of the engine so that it is built first and destroyed last, after the engine
  // and its renderers are gone.
  engine::OffscreenRenderContext context{200, 200};
  engine::Engine engine;
  engine::Camera* camera;
};

TEST_F(WorldDraw, NearerBoxCoversFartherOneWhateverTheOrderTheyWereMade) {
  // Seen from above the taller box's top is nearer the camera.
  AddBox({0, 2, 0}, {2, 4, 2}, Color::Hex(0xFF0000));
  // Its top is at y 1 and the red one's at y 4. Being added second, it would hide the red top if
  // boxes were painted in the order they were made.
  AddBox({0, 0.5f, 0}, {4, 1, 4}, Color::Hex(0x0000FF));
  Draw();
  glm::u8vec4 middle = PixelOver({0, 4, 0});
  EXPECT_GT(middle.r, 200) << "the tall red box's top is on top";
  EXPECT_LT(middle.b, 60);
  // 1.5 lies outside the red box's half width of 1 but inside the blue one's half width of 2.
  glm::u8vec4 rim = PixelOver({1.5f, 1, 1.5f});
  EXPECT_GT(rim.b, 200) << "the wide blue box shows around it";
  EXPECT_TRUE(Near(PixelOver({8, 0, 8}), GROUND));
}

TEST_F(WorldDraw, CullingMaskHidesOtherLayersAndTopFacesAreLitFully) {
  auto* box = AddBox({0, 0.5f, 0}, {4, 1, 4}, Color::Hex(0xC08040));
  box->layer = 3;
  // Clears only bit 3, the bit of the box's layer, so every other layer stays visible.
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
  // The first Draw has already put the light colour in the image, so this change shows only if the
  // ground is drawn anew. The same goes for switching the node off below.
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
  // The second frame meets the same missing sprite; a message logged per frame would make the
  // count 2.
  Draw();
  EXPECT_EQ(log.Count("Sprites/World/NoSuchMarker"), 1);
  EXPECT_GT(PixelOver({5, 1, 5}).r, 200);
}

TEST(SoftwareCanvas, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  std::vector<uint32_t> pixels(64 * 64, 0xFF000000u);
  engine::SoftwareCanvas canvas(pixels.data(), 64, {64, 64});
  // A translucent quad split on its diagonal: a pixel painted twice would be brighter.
  glm::vec2 a(3.3f, 5.1f), b(60.2f, 2.7f), c(58.9f, 61.4f), d(4.6f, 55.5f);
  // Both triangles contain the edge from a to c, one running along it as c to a and the other as a
  // to c, so a pixel on it must go to exactly one of them.
  glm::vec2 t1[3] = {a, b, c}, t2[3] = {a, c, d};
  canvas.FillConvex(t1, 3, Color::White().WithAlpha(0.5f));
  canvas.FillConvex(t2, 3, Color::White().WithAlpha(0.5f));
  for (uint32_t p : pixels) {
    uint32_t red = (p >> 16) & 255;
    // Half white over black gives 255 * 0.5, rounded to 128. A second coat would bring it to about
    // 192.
    EXPECT_TRUE(red == 0 || red == 128) << red;
  }
  // A pixel close to the diagonal must really be painted, since an empty canvas would pass the
  // loop above.
  EXPECT_EQ((pixels[32 * 64 + 32] >> 16) & 255, 128u);
}

// Faces filled by the canvas against pixel centres tested one by one: every centre inside is
// painted, every other pixel left as it was (short rows write whole blocks of pixels back),
// on a canvas whose pitch is wider than it, at its last row and column too.
struct FaceCase {
  std::string name;
  std::vector<glm::vec2> points;
};

TEST(SoftwareCanvas, FacesCoverThePixelCentresInsideThemAndNothingElse) {
  constexpr int W = 40, H = 30, PITCH = 45;
  auto disk = [](glm::vec2 c, float r, int n, bool clockwise) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < n; ++i) {
      // Counting i up or down gives the two windings of the same disk; with y pointing down the
      // screen, a rising angle runs clockwise.
      float a = 6.2831853f * static_cast<float>(clockwise ? i : n - i) / static_cast<float>(n);
      points.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
  };
  const std::vector<FaceCase> cases = {
      {"a sliver under a pixel wide",
       {{10.2f, 2.1f}, {11.0f, 2.4f}, {10.9f, 27.7f}, {10.1f, 27.3f}}},
      {"a narrow face at the last column and row",
       {{36.3f, 20.2f}, {40.0f, 21.0f}, {40.0f, 30.0f}, {37.1f, 30.0f}}},
      {"a wide face past every side",
       {{-7.5f, -3.2f}, {52.0f, 1.0f}, {44.0f, 41.0f}, {-2.0f, 33.5f}}},
      {"a nearly level edge", {{2.0f, 10.0f}, {38.0f, 10.0004f}, {30.0f, 18.6f}, {6.0f, 17.9f}}},
      {"a triangle drawn the other way round", {{5.5f, 3.3f}, {8.1f, 25.9f}, {33.7f, 14.2f}}},
      {"a disk of many sides", disk({20.3f, 14.6f}, 11.2f, 90, true)},
      {"a small disk the other way round", disk({30.6f, 7.4f}, 3.7f, 12, false)},
  };
  // Takes the signed distance of the point from each edge's line, flipped when the polygon's area
  // is negative, so either winding works; the point is inside when all are positive. Points within
  // 0.001 pixel of a line set `unsure`, because float and double rounding may disagree there. The
  // flag is never cleared here, so the caller resets it for each pixel.
  auto inside = [](const std::vector<glm::vec2>& p, double x, double y, bool& unsure) {
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      glm::dvec2 u(p[i]), v(p[(i + 1) % p.size()]);
      area += u.x * v.y - v.x * u.y;
    }
    bool all = true;
    for (size_t i = 0; i < p.size(); ++i) {
      glm::dvec2 u(p[i]), v(p[(i + 1) % p.size()]);
      double side = ((v.x - u.x) * (y - u.y) - (v.y - u.y) * (x - u.x)) / glm::length(v - u);
      if (area < 0) side = -side;
      if (std::abs(side) < 1e-3) unsure = true;
      all = all && side > 0;
    }
    return all;
  };
  const uint32_t paint = 0xFFFFFFFFu;
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> pixels(PITCH * H);
    // Every pixel gets its own value, so a block written back with a neighbour's content shows up.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i);
    const std::vector<uint32_t> before = pixels;
    engine::SoftwareCanvas canvas(pixels.data(), PITCH, {W, H});
    canvas.FillConvex(c.points.data(), static_cast<int>(c.points.size()), Color::White());
    int painted = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < PITCH; ++x) {
        bool unsure = false;
        // Columns 40 to 44 are padding between the canvas width and the pitch. They skip the
        // inside test and must keep their old values, even for the face that reaches past every
        // side.
        bool in = x < W && inside(c.points, x + 0.5, y + 0.5, unsure);
        uint32_t now = pixels[y * PITCH + x];
        if (unsure) continue;
        painted += in;
        EXPECT_EQ(now, in ? paint : before[y * PITCH + x]) << "x " << x << ", y " << y;
      }
    // Keeps a case from passing with no pixel tested as covered.
    EXPECT_GT(painted, 0);
  }
}

TEST(SoftwareCanvas, TranslucentRunsBlendAsSinglePixelsDo) {
  // A wide translucent face over varied pixels against the same colour one column at a time:
  // runs of many pixels take other steps than runs of one, and must land on the same bytes.
  constexpr int W = 37, H = 6;
  std::vector<uint32_t> wide(W * H), narrow;
  for (size_t i = 0; i < wide.size(); ++i)
    wide[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  narrow = wide;
  // The buffers are not reset between rounds, so each alpha blends over the previous result and a
  // difference of one step would carry on.
  for (float alpha : {0.18f, 0.5f, 0.93f}) {
    SCOPED_TRACE(alpha);
    Color colour = Color::Hex(0x3FA2D9).WithAlpha(alpha);
    engine::SoftwareCanvas whole(wide.data(), W, {W, H});
    glm::vec2 face[4] = {{0, 0}, {float(W), 0}, {float(W), float(H)}, {0, float(H)}};
    whole.FillConvex(face, 4, colour);
    engine::SoftwareCanvas columns(narrow.data(), W, {W, H});
    for (int x = 0; x < W; ++x) {
      // Covers x to x + 1, which holds just the pixel centre at x + 0.5, so every run is one pixel
      // long.
      glm::vec2 column[4] = {
          {float(x), 0}, {x + 1.0f, 0}, {x + 1.0f, float(H)}, {float(x), float(H)}};
      columns.FillConvex(column, 4, colour);
    }
    EXPECT_EQ(wide, narrow);
  }
}

TEST(SoftwareCanvas, BlendsPremultipliedSourcesOverOpaquePixels) {
  std::vector<uint32_t> pixels(4, 0xFF0000FFu);  // blue
  engine::SoftwareCanvas canvas(pixels.data(), 2, {2, 2});
  // Four RGBA pixels: red at alpha 128, red at alpha 0, opaque red and green at alpha 64.
  uint8_t rgba[] = {255, 0, 0, 128, 255, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0, 64};
  uint32_t src[4];
  engine::SoftwareCanvas::Premultiply(rgba, src, 4);
  // Each channel becomes source + ground * (255 - alpha) / 255. The first pixel keeps 255 * 127 /
  // 255 = 127 of the blue, the last one 191.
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
