// Frames drawn from what changed since the last one (canvas pictures redrawn in dirty rects,
// the ground kept in tiles and panned, the currency bar repainted pill by pill) against the
// same scenes played again with everything redrawn whole every frame: pixel for pixel equal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/devscenes/Gallery.h"
#include "game/devscenes/GalleryController.h"
#include "game/devscenes/demo/DemoHud.h"
#include "game/devscenes/demo/WorldDemo.h"
#include "tests/engine/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Node;

// Plays one scripted run of changes through a scene twice, once with partial redraw and once with
// the whole-redraw switches on, and compares the captured frames byte by byte. Each play builds
// its own offscreen context and scene, sets the switches before its first frame, then applies each
// step's change once and shoots the frames that follow. The comparison pairs frames by position,
// so both plays must take the same steps and advance time alike. A mismatch is reported with its
// step name and pixel.
constexpr glm::ivec2 SCREEN{540, 960};

struct Shot {
  std::string step;
  std::vector<uint8_t> rgba;
};

// Where two plays first differ, for the failure message; empty when they match.
std::string FirstDifference(const std::vector<Shot>& a, const std::vector<Shot>& b) {
  // Equal counts are settled first because the loop below indexes b with a's frame numbers; the
  // size check on each frame does the same for its bytes.
  if (a.size() != b.size()) return "the plays took different numbers of frames";
  for (size_t f = 0; f < a.size(); ++f) {
    if (a[f].rgba.size() != b[f].rgba.size()) return a[f].step + ": frames of different sizes";
    for (size_t i = 0; i < a[f].rgba.size(); ++i)
      if (a[f].rgba[i] != b[f].rgba[i]) {
        // The four channels of a pixel share one index. Byte 4324 is pixel 1081, which in rows of
        // 540 is x 1, y 2.
        size_t pixel = i / 4;
        return "frame " + std::to_string(f) + " (" + a[f].step + ") at x " +
               std::to_string(pixel % SCREEN.x) + ", y " + std::to_string(pixel / SCREEN.x);
      }
  }
  return "";
}

// A list of steps, each a change and the frames drawn after it.
struct Step {
  // The change runs once, before the first of the step's frames; the further frames check that the
  // picture still holds, or animates alike, when the script changes nothing more.
  std::string name;
  std::function<void()> change;
  int frames = 1;
};

// Returns 83 shots, one per frame of the steps below. The count of partial redraws is written only
// if the caller passes a pointer, and only after the last step.
std::vector<Shot> PlayGallery(bool whole, uint64_t* partialFrames = nullptr) {
  engine::OffscreenRenderContext context(SCREEN.x, SCREEN.y);
  UiWorld world(SCREEN);
  // Set before the gallery is built, so that the first frame already follows the chosen mode.
  world.ui.redrawWholeCanvases = whole;
  Node* gallery = FENK::BuildGallery(world.engine.ActiveScene());
  auto* controller = world.engine.FindComponent<FENK::GalleryController>();
  auto* list = world.engine.FindComponent<engine::ScrollRect>();
  auto row = [&](const char* name) {
    return gallery->Find(std::string("ListCard/View/Content/") + name)
        ->GetComponent<engine::LayoutElement>();
  };
  std::vector<Shot> shots;
  auto shoot = [&](const std::string& step) {
    // The order matters: the world takes its frame with the change applied, the context draws the
    // result, and only then are the pixels read back.
    world.Frame();
    context.DrawFrame(Color::Hex(0x336699));
    Shot shot{step, {}};
    glm::ivec2 size;
    EXPECT_TRUE(context.ReadPixels(shot.rgba, size));
    shots.push_back(std::move(shot));
  };
  // Most steps last a single frame, so a stale region shows up at once instead of being hidden by
  // a later redraw. Several changes are undone further on, which also checks that nothing of the
  // changed state is left behind in the picture.
  const std::vector<Step> steps = {
      {"the pop-in plays", [] {}, 40},
      {"a label counts", [&] { controller->levelLabel->text = "Level 12"; }},
      {"it counts on", [&] { controller->levelLabel->text = "Level 13"; }},
      {"a label in another card", [&] { controller->sliderLabel->text = "Volume 85%"; }},
      {"the list scrolls", [&] { list->content->anchoredPosition.y += 150; }, 2},
      {"a row grows and moves the rows below", [&] { row("Row3")->preferredHeight = 150; }},
      {"and shrinks back", [&] { row("Row3")->preferredHeight = 96; }},
      {"the label goes back", [&] { controller->levelLabel->text = "Level 1"; }},
      {"the pop-in hides", [&] { gallery->Find("PopIn")->SetActive(false); }},
      {"and shows again", [&] { gallery->Find("PopIn")->SetActive(true); }},
      {"an upgrade replays the pop-in", [&] { controller->Upgrade(); }, 12},
      {"the list scrolls back", [&] { list->content->anchoredPosition.y -= 150; }},
      {"a finger drags the list",
       [&] {
         world.Drag({270, 820}, {270, 700}, 6);
       },
       20},
  };
  for (const Step& step : steps) {
    step.change();
    for (int i = 0; i < step.frames; ++i) shoot(step.name);
  }
  // Read while the world is still alive, since the counter goes with it when the function returns.
  if (partialFrames != nullptr) *partialFrames = world.ui.Counts().partial;
  return shots;
}

TEST(DrawnFromChanges, GalleryFramesEqualWholeRedraws) {
  uint64_t partial = 0;
  std::vector<Shot> fromChanges = PlayGallery(false, &partial);
  std::vector<Shot> whole = PlayGallery(true);
  // Without this check the comparison would also pass if both plays redrew everything, and would
  // prove nothing about partial drawing.
  EXPECT_GT(partial, 10u) << "the changes were drawn as changes, not whole";
  EXPECT_EQ(FirstDifference(fromChanges, whole), "");
}

// The same scheme for the 3D demo with its currency bar, giving 59 shots. It drives the engine
// directly with a fixed time step in place of UiWorld.
std::vector<Shot> PlayWorld(bool whole) {
  engine::OffscreenRenderContext context(SCREEN.x, SCREEN.y);
  // Input is shared by the whole process, so it is reset to keep one play from starting with what
  // an earlier one left.
  engine::Input::Reset();
  engine::Engine engine;
  FENK::WorldDemoOptions options;
  options.barrels = 300;
  options.trucks = 6;
  options.truckShadows = false;
  FENK::BuildWorldDemo(engine.ActiveScene(), options);
  auto* camera = engine.ActiveScene().FindComponent<engine::Camera>();
  auto* hud = engine.ActiveScene().FindComponent<FENK::DemoHud>();
  // The ground and the bar have separate switches; both are turned so that the reference play
  // reuses neither.
  camera->redrawGroundEveryFrame = whole;
  hud->repaintEveryFrame = whole;
  Node* cameraNode = camera->GetNode();
  std::vector<engine::QuadRenderer*> shadows;
  // Gathered once, before the script toggles them. The steps use the first entry directly, so the
  // scene must hold at least one such quad on a node named "Shadow".
  for (auto* q : engine.ActiveScene().FindComponents<engine::QuadRenderer>(true))
    if (q->GetNode()->Name() == "Shadow") shadows.push_back(q);
  engine::QuadRenderer* yard =
      engine.ActiveScene().Find("Map")->Find("Refinery/Yard")->GetComponent<engine::QuadRenderer>();
  std::vector<Shot> shots;
  long frame = 0;
  auto shoot = [&](const std::string& step) {
    // Counted before use, so the first frame shows "101K". Entry 0 changes on each frame and entry
    // 2 only on each seventh ("1,5M" at 7, "2,5M" at 14), which mixes changed and unchanged
    // entries in one bar.
    ++frame;
    // The bar counts every frame, as income does.
    hud->entries[0].amount = std::to_string(100 + frame) + "K";
    if (frame % 7 == 0) hud->entries[2].amount = std::to_string(frame / 7) + ",5M";
    // A fixed step, not real time, so that both plays put the trucks in the same places on the
    // same frame.
    engine.Frame(1.0f / 60);
    context.DrawFrame(Color::Black());
    Shot shot{step, {}};
    glm::ivec2 size;
    EXPECT_TRUE(context.ReadPixels(shot.rgba, size));
    shots.push_back(std::move(shot));
  };
  auto pan = [&](glm::vec3 by) { cameraNode->localPosition += by; };
  const glm::vec3 step{0.37f, 0, 0.21f};  // fractions of a pixel as well as whole ones
  // The first four pans cancel out: in x, 0.37 + 1.11 + 9 - 10.48 is 0. The zooms cancel too,
  // since the last one divides by the product of 1.04, 1.03 and 0.8. The pan made while zoomed is
  // not undone, so the later steps run two steps off the starting position.
  const std::vector<Step> steps = {
      {"still", [] {}, 3},
      {"a shadow switched on", [&] { shadows[0]->SetEnabled(true); }, 2},
      {"pan", [&] { pan(step); }, 1},
      {"pan on", [&] { pan(step * 3.0f); }, 1},
      {"pan far", [&] { pan(glm::vec3(9, 0, 6)); }, 1},
      {"pan back", [&] { pan(-glm::vec3(9, 0, 6) - step * 4.0f); }, 1},
      {"zoom within a step", [&] { camera->orthographicSize *= 1.04f; }, 1},
      {"zoom on", [&] { camera->orthographicSize *= 1.03f; }, 1},
      {"the zoom holds", [] {}, 2},
      {"zoom past a step", [&] { camera->orthographicSize *= 0.8f; }, 1},
      {"pan while zoomed", [&] { pan(-step * 2.0f); }, 1},
      {"zoom back", [&] { camera->orthographicSize /= 0.8f * 1.03f * 1.04f; }, 2},
      {"all shadows on",
       [&] {
         // The first shadow is already on from an earlier step, so this also covers enabling a
         // quad that is enabled.
         for (auto* s : shadows) s->SetEnabled(true);
       },
       2},
      {"a yard recoloured", [&] { yard->SetColor(Color::Hex(0xC9A27A)); }, 1},
      {"and back", [&] { yard->SetColor(Color::Hex(0xB8C0C8)); }, 1},
      {"a shadow switched off", [&] { shadows[0]->SetEnabled(false); }, 2},
      {"the trucks drive on", [] {}, 36},
  };
  for (const Step& s : steps) {
    s.change();
    for (int i = 0; i < s.frames; ++i) shoot(s.name);
  }
  return shots;
}

TEST(DrawnFromChanges, WorldFramesEqualWholeRedraws) {
  std::vector<Shot> fromChanges = PlayWorld(false);
  std::vector<Shot> whole = PlayWorld(true);
  EXPECT_EQ(FirstDifference(fromChanges, whole), "");
}

}  // namespace
