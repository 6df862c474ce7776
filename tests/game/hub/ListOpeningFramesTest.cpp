// The buildings list opened over the shipped "Map" at the phone size: the frames a player sees
// from the tap through the pop-in, the open list scrolled, closed and opened a second time,
// drawn from what changed (canvas pictures, the blurred backdrop read from the frame itself)
// against the same play drawn whole (every canvas redrawn, the backdrop drawn a second time):
// pixel for pixel equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/BlackoutOverlap.h"
#include "framework/windows/ObjectsManager.h"
#include "framework/windows/WindowsComponents.h"
#include "framework/windows/WindowsManager.h"
#include "framework/windows/components/Blur.h"
#include "framework/windows/components/CustomScrollRect.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/hub/HubFixture.h"
#include "support/HalfBuiltHubSave.h"
#include "support/TestWorld.h"

namespace {

constexpr glm::ivec2 SCREEN{540, 960};

struct Shot {
  std::string step;
  std::vector<uint8_t> rgba;
};

// Every frame where the two plays differ by more than `tolerance` in a channel (how many
// channels, by how much at most, where the first one is), for the failure message; empty when
// they match.
std::string Differences(const std::vector<Shot>& a, const std::vector<Shot>& b, int tolerance) {
  if (a.size() != b.size()) return "the plays took different numbers of frames";
  std::string out;
  for (size_t f = 0; f < a.size(); ++f) {
    if (a[f].rgba.size() != b[f].rgba.size()) return a[f].step + ": frames of different sizes";
    size_t count = 0, first = 0;
    int most = 0;
    for (size_t i = 0; i < a[f].rgba.size(); ++i) {
      int d = std::abs(int(a[f].rgba[i]) - int(b[f].rgba[i]));
      if (d <= tolerance) continue;
      if (count++ == 0) first = i / 4;
      most = std::max(most, d);
    }
    if (count > 0)
      out += "frame " + std::to_string(f) + " (" + a[f].step + "): " + std::to_string(count) +
             " channels differ, by up to " + std::to_string(most) + ", first at x " +
             std::to_string(first % SCREEN.x) + ", y " + std::to_string(first / SCREEN.x) + "\n";
  }
  return out;
}

// `fromChanges` false: every canvas redrawn whole and the backdrop drawn again for its picture.
std::vector<Shot> PlayOpenings(bool fromChanges, bool pictureFromFrame, int openings,
                               int* framePictures = nullptr) {
  engine::OffscreenRenderContext context(SCREEN.x, SCREEN.y);
  hub_test::RegisterComponents();
  VARN::RegisterWindowsComponents();
  // Half the hub built (every kind of row), the milestones passed paid and the tutorials behind
  // the player, so that nothing but the list comes up.
  FENK::Databases::Reset();
  TestWorld world(HalfBuiltHubSave(TestWorld::START_TICKS), TestWorld::START_TICKS);
  engine::UiSystem ui;
  world.engine.AddSystem(&ui);
  ui.redrawWholeCanvases = !fromChanges;
  std::vector<Shot> shots;
  EXPECT_TRUE(world.engine.Scenes().LoadScene("Map"));
  auto frame = [&] {
    world.Step(1);
    context.DrawFrame(engine::Color::Black());
  };
  auto shoot = [&](const std::string& step) {
    frame();
    Shot shot{step, {}};
    glm::ivec2 size;
    EXPECT_TRUE(context.ReadPixels(shot.rgba, size));
    shots.push_back(std::move(shot));
  };
  for (int i = 0; i < 10; ++i) frame();
  // The hub stands still (trucks, production, counters), so that the backdrop taken at the
  // tap is the same picture either way; windows animate in unscaled time.
  world.engine.SetTimeScale(0);
  for (int i = 0; i < 3; ++i) frame();
  auto* manager = dynamic_cast<VARN::WindowsManager*>(VARN::Varn::Service()->Windows);
  VARN::ObjectsManager* objects = VARN::ObjectsManager::Current();
  VARN::Blur* blur = objects != nullptr && objects->blackoutOverlap.Get() != nullptr
                         ? objects->blackoutOverlap->blur.Get()
                         : nullptr;
  if (manager == nullptr || blur == nullptr || Game::IncomeObjects == nullptr) {
    ADD_FAILURE() << "no windows manager, blur or income objects on the map";
    world.engine.RemoveSystem(&ui);
    return shots;
  }
  blur->pictureFromFrame = pictureFromFrame;
  for (int opening = 1; opening <= openings; ++opening) {
    const std::string name = opening == 1 ? "first opening" : "second opening";
    EXPECT_TRUE(Game::IncomeObjects->ShowIncomeObjectsWindow());
    shoot(name + ": the tap's frame");
    for (int i = 1; i <= 3; ++i) shoot(name + ": pop-in frame " + std::to_string(i));
    for (int i = 0; i < 30; ++i) frame();
    shoot(name + ": open");
    auto* scroll = world.engine.ActiveScene().FindComponent<VARN::CustomScrollRect>();
    EXPECT_NE(scroll, nullptr);
    if (scroll != nullptr) scroll->SetVelocity({0, 2400.0f});
    for (int i = 0; i < 3; ++i) shoot(name + ": scrolling");
    if (VARN::BaseWindow* top = manager->TopWindow()) top->Cancel();
    for (int i = 0; i < 60 && manager->HasActiveWindows(); ++i) frame();
    EXPECT_FALSE(manager->HasActiveWindows()) << name << ": the list closes";
    for (int i = 0; i < 15; ++i) frame();
    shoot(name + ": closed");
  }
  if (framePictures != nullptr) *framePictures = blur->FramePictures();
  world.engine.RemoveSystem(&ui);
  return shots;
}

// The backdrop read from the frame against the backdrop drawn again: the same picture but for
// the heads-up display's translucent pixels, which the frame shows from its canvas pictures
// (one step of rounding at most). Against the frames drawn whole: the dimming layer and the
// list then go through canvas pictures every frame instead of straight onto the screen, which
// rounds translucent pixels a few steps apart, no more; a missing, stale or misplaced part would
// differ far more.
TEST(ListOpeningFrames, FramesDrawnFromChangesEqualFramesDrawnWhole) {
  int fromFrame = 0, fromDrawing = 0;
  const std::vector<Shot> fast = PlayOpenings(true, true, 2, &fromFrame);
  const std::vector<Shot> drawn = PlayOpenings(true, false, 2, &fromDrawing);
  ASSERT_FALSE(fast.empty());
  EXPECT_EQ(fromFrame, 2) << "each opening's backdrop is read from its own frame";
  EXPECT_EQ(fromDrawing, 0);
  EXPECT_EQ(Differences(fast, drawn, 1), "");
  std::vector<Shot> whole = PlayOpenings(false, false, 1);
  std::vector<Shot> first(fast.begin(), fast.begin() + std::min(fast.size(), whole.size()));
  EXPECT_EQ(Differences(first, whole, 8), "");
}

}  // namespace
