// The hub camera played with scripted mouse and finger input, frame by frame.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/hub/CameraFixture.h"
#include "game/hub/camera/CameraFocusArea.h"

namespace {
using MyGame::Hub::CameraController;
using MyGame::Hub::ClickableCollider;

// One screen and zoom with the borders expected for it, in ground units. The name becomes the
// suffix of the test's name, so it may hold only letters and digits.
struct BorderCase {
  const char* name;
  glm::ivec2 screen;
  bool close;  // zoomed to the close size instead of the farthest
  float left, right, top, bottom;
};

class CameraBorders : public ::testing::TestWithParam<BorderCase> {};

// At the farthest size of 30 the last factor of the formula below is 0, so f is 1 and only the
// aspect matters: 720x960 gives 0.75, which costs 0.1875 x 17 = 3.1875 and leaves 5.5 - 3.1875 =
// 2.3125. At 9:16 and size 5, f is 1 + 0.79 x 25 / 30 = 1.658333.
TEST_P(CameraBorders, FollowTheAspectAndTheZoom) {
  const BorderCase& c = GetParam();
  CameraFixture view({.screen = c.screen});
  // Zoom is a ratio, 0 for the close size and 1 for the farthest; setting it also brings the
  // current borders up to date.
  view.controller->SetZoom(c.close ? 0.0f : 1.0f);
  EXPECT_NEAR(view.controller->boundaryLeftCurrent, c.left, 1e-3f);
  EXPECT_NEAR(view.controller->boundaryRightCurrent, c.right, 1e-3f);
  EXPECT_NEAR(view.controller->boundaryTopCurrent, c.top, 1e-3f);
  EXPECT_NEAR(view.controller->boundaryBottomCurrent, c.bottom, 1e-3f);
}

// f = 1 + (0.79 - (0.5625 - a) / k) * (30 - size) / 30; the horizontal half-width loses
// (a - 0.5625) * 17 before f applies.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraBorders,
    ::testing::Values(BorderCase{"NineBySixteenFar", {540, 960}, false, -5.5f, 5.5f, 3, -3},
                      BorderCase{"ThreeByFourFar", {720, 960}, false, -2.3125f, 2.3125f, 3, -3},
                      BorderCase{"TallPhoneFar", {540, 1200}, false, -7.4125f, 7.4125f, 3, -3},
                      BorderCase{"NineBySixteenClose",
                                 {540, 960},
                                 true,
                                 -5.5f * 1.658333f,
                                 5.5f * 1.658333f,
                                 3 * 1.658333f,
                                 -3 * 1.658333f}),
    [](const auto& info) { return std::string(info.param.name); });

// At size 30 the 960 pixels of height show 60 units, so 16 pixels are one unit across and the 48
// pixels used here are 3 units.
TEST(HubCamera, DragMovesTheMapUnderTheFingerAndStopsAtTheBorder) {
  CameraFixture view;
  glm::vec2 from = view.Centre() + glm::vec2(0, 100);
  glm::vec3 grabbed = view.GroundUnder(from);
  // Slowly 3 units to the right, then held still: the grabbed point comes under the finger.
  glm::vec2 to = from + glm::vec2(48, 0);
  view.MouseDown(from);
  for (int i = 1; i <= 12; ++i) view.MouseMove(from + (to - from) * (i / 12.0f));
  // Holding still lets the map catch up with the finger and leaves no speed for a glide after the
  // release.
  view.Frames(30);
  EXPECT_NEAR(glm::distance(view.GroundUnder(to), grabbed), 0, 0.05f);
  view.MouseUp(to);
  glm::vec3 released = view.controller->MapPosition();
  view.Frames(30);
  EXPECT_NEAR(glm::distance(view.controller->MapPosition(), released), 0, 0.05f)
      << "a slow drag glides on";

  // A long pull ends on the left border, however far the finger goes.
  view.Drag(view.Centre() + glm::vec2(-200, 0), view.Centre() + glm::vec2(250, 0), 40);
  // Whatever glide the pull left has to end before the position is compared with the border.
  view.Frames(60);
  EXPECT_FLOAT_EQ(view.controller->MapPosition().x, view.controller->boundaryLeftCurrent);
}

TEST(HubCamera, AFlingGlidesOnSlowingDownUntilItStops) {
  CameraFixture view;
  // Wide borders keep the glide from being cut short at the usual 5.5 units, which would look like
  // an early stop.
  view.controller->boundaryLeft = -50;
  view.controller->boundaryRight = 50;
  // The current borders are derived from the two values just changed, so the zoom is set again to
  // refresh them.
  view.controller->SetZoom(1);
  // 15 pixels a frame are about 0.94 units, well over the cap of 0.4, so the glide starts from the
  // cap.
  view.Drag(view.Centre(), view.Centre() + glm::vec2(-45, 0), 3);
  std::vector<float> x{view.controller->MapPosition().x};
  for (int i = 0; i < 120; ++i) {
    view.Frame();
    x.push_back(view.controller->MapPosition().x);
  }
  float first = x[1] - x[0];
  EXPECT_GT(first, 0.05f) << "the map keeps moving the way it was flung";
  EXPECT_LE(first, 0.4f + 1e-4f) << "at most 0.4 units a frame";
  // Each step is 0.88 of the one before (once below the 0.4 cap) until it stops.
  int stopped = -1;
  // Starts at 2 because every check needs two steps, and so three positions. From 0.4, shrinking
  // by 0.88 gets below 0.03 after about 21 steps, far inside the 120 frames recorded.
  for (size_t i = 2; i < x.size(); ++i) {
    float step = x[i] - x[i - 1], before = x[i - 1] - x[i - 2];
    if (std::abs(step) < 1e-6f) {
      stopped = static_cast<int>(i);
      break;
    }
    // Steps at or near the cap are left out: a capped step says nothing about the speed behind it,
    // so the next one need not be 0.88 of it.
    if (before < 0.39f) {
      EXPECT_NEAR(step / before, 0.88f, 1e-3f) << "frame " << i;
    }
  }
  ASSERT_GT(stopped, 0) << "the glide never ended";
  // The step from stopped - 1 to stopped is the zero one, so this is the last step that still
  // moved.
  EXPECT_LE(x[stopped - 1] - x[stopped - 2], 0.03f + 1e-4f) << "it stops once below 0.03";
}

TEST(HubCamera, ATapClicksTheBuildingButADragStartedOnItDoesNot) {
  CameraFixture view;
  int clicks = 0;
  ClickableCollider* building = view.Building({0, 0, 0});
  building->OnClick.Add(engine::Delegate<>::Make(&clicks, &clicks, [&] { ++clicks; }));

  view.Tap(view.Centre());
  EXPECT_EQ(clicks, 1);
  view.Drag(view.Centre(), view.Centre() + glm::vec2(0, 120), 6);
  // The glide must be over before the building's screen point is worked out, or the tap would aim
  // at where it used to be.
  view.Frames(60);
  EXPECT_EQ(clicks, 1) << "the drag clicked the building it started on";

  // After the drag the next tap counts again, and so does a finger's tremble.
  glm::vec2 onBuilding = view.ScreenOf({0, 1, 0});
  view.Tap(onBuilding);
  EXPECT_EQ(clicks, 2);
  view.MouseDown(onBuilding);
  view.MouseMove(onBuilding + glm::vec2(1, 1));
  view.MouseUp(onBuilding + glm::vec2(1, 1));
  EXPECT_EQ(clicks, 3) << "a press that moved its ground point by less than 0.1 is a tap";

  // The box reaches only 2 units either side of the origin, so x = 9 is well clear of it.
  view.Tap(view.ScreenOf({9, 0, 0}));
  EXPECT_EQ(clicks, 3) << "a tap beside the building";
}

TEST(HubCamera, PinchZoomsInToTheLimitAndSpringsBackToTheCloseSize) {
  CameraFixture view;
  int clicks = 0;
  view.Building({0, 0, 0})->OnClick.Add(
      engine::Delegate<>::Make(&clicks, &clicks, [&] { ++clicks; }));
  // Spreading 100 to 900 pixels on a 960-pixel screen is 800 x 0.02 x 2 = 32 size units.
  view.Pinch(view.Centre(), 100, 900, 10, false);
  // The full spread would ask for 30 - 32 = -2, so the limit is what sets the size. It lies below
  // the close size of 5, which leaves room for the spring-back.
  EXPECT_FLOAT_EQ(view.controller->Size(), 4.1f) << "the pinch stops at the smallest size";
  view.Frames(20);
  EXPECT_FLOAT_EQ(view.controller->Size(), 4.1f) << "no spring-back while two fingers are down";
  // The fingers lift exactly where the pinch left them, 900 pixels apart, so the release adds no
  // zoom of its own.
  view.Frame([&] {
    engine::Input::TouchEnded(0, view.Centre() - glm::vec2(450, 0));
    engine::Input::TouchEnded(1, view.Centre() + glm::vec2(450, 0));
  });
  std::vector<float> sizes{view.controller->Size()};
  for (int i = 0; i < 12; ++i) {
    view.Frame(0.02f);  // one fixed step a frame
    sizes.push_back(view.controller->Size());
  }
  EXPECT_NEAR(sizes[1] - sizes[0], 0.26f, 1e-3f) << "0.26 a fixed step";
  EXPECT_NEAR(sizes[2] - sizes[1], 0.26f, 1e-3f);
  // The spring-back moves in whole steps and may overshoot by less than one: 4.1 + 4 x 0.26 =
  // 5.14. Twelve frames are more than it needs, so the last two sizes must be equal.
  EXPECT_GE(sizes.back(), 5.0f);
  EXPECT_LT(sizes.back(), 5.0f + 0.26f);
  EXPECT_EQ(sizes.back(), sizes[sizes.size() - 2]) << "the spring-back goes on past the close size";
  EXPECT_EQ(clicks, 0) << "lifting the fingers of a pinch tapped the building";

  // Pinching in again zooms back out: 400 pixels closer is 16 size units farther.
  float settled = view.controller->Size();
  view.Pinch(view.Centre(), 500, 100, 10);
  // About 5.14 + 16 = 21.14 stays below the farthest size of 30, so no limit hides the result.
  EXPECT_NEAR(view.controller->Size(), settled + 16, 1e-3f);
}

// Two notches take the size from 30 to 26, 2 units each. The camera also has to shift while it
// zooms, or the ground point under an off-centre pointer would slide away.
TEST(HubCamera, TheWheelZoomsAboutThePointerOnlyOverTheMap) {
  CameraFixture view;
  glm::vec2 pointer = view.Centre() + glm::vec2(60, -80);
  glm::vec3 under = view.GroundUnder(pointer);
  view.Frame([&] {
    engine::Input::SetPointerPosition(pointer);
    engine::Input::AddMouseWheel(2);
  });
  EXPECT_FLOAT_EQ(view.controller->Size(), 26.0f);
  EXPECT_NEAR(glm::distance(view.GroundUnder(pointer), under), 0, 0.01f);

  // A panel over the map takes the wheel and the drag for itself.
  engine::Node* canvas = view.Scene().CreateNode("Panels");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 8;
  canvas->AddComponent<engine::CanvasScaler>();
  engine::Node* panel = canvas->CreateChild("BottomPanel");
  panel->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {1080, 300}, {0, 150});
  panel->AddComponent<engine::Image>();
  // The canvas is shown at half scale, so the panel covers the bottom 150 pixels, from y 810 to
  // 960, and this point lies on it.
  glm::vec2 onPanel(270, 900);
  view.Frame([&] {
    engine::Input::SetPointerPosition(onPanel);
    engine::Input::AddMouseWheel(3);
  });
  EXPECT_FLOAT_EQ(view.controller->Size(), 26.0f);
  glm::vec3 before = view.controller->MapPosition();
  // The drag ends at y 600, off the panel, yet it still belongs to the panel because it was
  // pressed there.
  view.Drag(onPanel, onPanel + glm::vec2(-200, -300), 10);
  view.Frames(30);
  EXPECT_EQ(view.controller->MapPosition(), before) << "a drag from a panel moved the map";
}

TEST(HubCamera, FocusFliesToThePointAndRevertZoomsBackToTheSizeBeforeIt) {
  CameraFixture view;
  CameraController& camera = *view.controller;
  // The second argument is a zoom ratio: 0 ends at size 5, and 0.5 further down ends at 5 + 0.5 x
  // 25 = 17.5. The focus counts as on from this call, before the flight has moved anything.
  camera.ApplyFocus({3, 0, 2}, 0);
  EXPECT_TRUE(camera.IsFocused());
  view.Frames(30);
  EXPECT_GT(camera.Size(), 5.0f) << "still on the way after half a second";
  // The flight lasts one second, which is 60 frames; 30 and 31 make 61, one spare against
  // rounding.
  view.Frames(31);
  EXPECT_NEAR(glm::distance(camera.MapPosition(), glm::vec3(3, 0, 2)), 0, 1e-3f);
  EXPECT_FLOAT_EQ(camera.Size(), 5.0f);

  // Input is ignored while focused.
  view.Drag(view.Centre(), view.Centre() + glm::vec2(100, 100), 5);
  view.Frames(10);
  EXPECT_NEAR(glm::distance(camera.MapPosition(), glm::vec3(3, 0, 2)), 0, 1e-3f);

  // Stepping to another building keeps the view saved by the first focus.
  camera.ApplyFocus({-2, 0, -1}, 0.5f);
  view.Frames(61);
  EXPECT_FLOAT_EQ(camera.Size(), 17.5f);
  camera.RevertFocus();
  EXPECT_FALSE(camera.IsFocused());
  view.Frames(61);
  // Size 30 is from before the first focus. Had the second focus saved its own starting view, this
  // would come back to 5.
  EXPECT_FLOAT_EQ(camera.Size(), 30.0f);
  EXPECT_NEAR(glm::distance(camera.MapPosition(), glm::vec3(-2, 0, -1)), 0, 1e-3f)
      << "the position stays where the focus left it";

  // Free again: a drag moves the map.
  glm::vec3 before = camera.MapPosition();
  view.Drag(view.Centre(), view.Centre() + glm::vec2(60, 0), 6);
  // The map position moves against the finger: dragging right brings in what lies to the left, so
  // x falls.
  EXPECT_LT(camera.MapPosition().x, before.x);
}

TEST(HubCamera, TappingABuiltBuildingFliesToItAndWithoutWindowsComesBackOut) {
  CameraFixture view;
  ClickableCollider* zone = view.Building({4, 0, 1});
  engine::Node* point = zone->GetNode()->CreateChild("FocusPoint");
  auto* area = zone->GetNode()->AddComponent<FENK::Hub::CameraFocusArea>();
  area->clickZone = zone;
  area->focusPoint = point;
  area->zoomRatio = 0;
  // One frame lets the new area start up before the first tap.
  view.Frame();
  view.Tap(view.ScreenOf({4, 1, 1}));
  view.Frames(30);
  // The comparison is exact because the tap must not have started any movement at all.
  EXPECT_EQ(view.controller->MapPosition(), glm::vec3(0.0f)) << "a building without an id";

  area->SetObjectId("oil_well");
  view.Tap(view.ScreenOf({4, 1, 1}));
  // More than the 61 frames of one flight, so the position has arrived by now.
  view.Frames(75);
  EXPECT_NEAR(glm::distance(view.controller->MapPosition(), glm::vec3(4, 0, 1)), 0, 1e-3f);
  // No window can be shown yet, so the view must not stay locked in focus.
  EXPECT_FALSE(view.controller->IsFocused());
  EXPECT_FLOAT_EQ(view.controller->Size(), 30.0f);
}

TEST(HubCamera, FocusAreasAreKnownByIdAndTheFirstOneWins) {
  CameraFixture view;
  // These areas get neither a click zone nor a focus point, so the focus goes to the node's own
  // position.
  auto area = [&](const char* name, glm::vec3 at) {
    engine::Node* node = view.Scene().CreateNode(name);
    node->localPosition = at;
    return node->AddComponent<FENK::Hub::CameraFocusArea>();
  };
  FENK::Hub::CameraFocusArea* first = area("Well", {2, 0, 1});
  FENK::Hub::CameraFocusArea* second = area("WellCopy", {-3, 0, -2});
  view.Frame();
  first->SetObjectId("oil_well");
  // The second area keeps the id for itself although the first one still answers to it; the two
  // are told apart below by where the focus lands.
  second->SetObjectId("oil_well");
  // An id can be set only once: the second attempt is logged and the old id stays.
  second->SetObjectId("pump_jack");
  EXPECT_TRUE(view.Logged("Setting up ID of an object WellCopy that already has an ID!"));
  EXPECT_EQ(second->IncomeObjectId(), "oil_well");

  // The refused copy leaving must not take the first one's entry with it.
  engine::Object::Destroy(second->GetNode());
  view.Frame();
  view.controller->ApplyFocus("oil_well");
  view.Frames(61);
  EXPECT_NEAR(glm::distance(view.controller->MapPosition(), glm::vec3(2, 0, 1)), 0, 1e-3f);

  view.controller->RevertFocus();
  view.Frames(61);
  glm::vec3 before = view.controller->MapPosition();
  // An unknown id is logged and otherwise ignored. The focus was reverted above, so IsFocused
  // being false really shows that this call did not turn it on.
  view.controller->ApplyFocus("gas_field");
  EXPECT_TRUE(view.Logged("Trying to apply focus to an unknown object: gas_field"));
  EXPECT_FALSE(view.controller->IsFocused());
  view.Frames(10);
  EXPECT_EQ(view.controller->MapPosition(), before);
}

TEST(HubCamera, AButtonOnTheMapPansWhenDraggedAndNeverTapsTheBuildingBehindIt) {
  CameraFixture view;
  int buildingClicks = 0, buttonClicks = 0;
  view.Building({0, 0, 0})->OnClick.Add(
      engine::Delegate<>::Make(&buildingClicks, &buildingClicks, [&] { ++buildingClicks; }));
  engine::Node* canvas = view.Scene().CreateNode("PurchaseButton");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 3;
  canvas->AddComponent<engine::CanvasScaler>();
  engine::Node* buttonNode = canvas->CreateChild("Button");
  // Placed in the middle of the screen, the button covers the building at the origin, so one point
  // tests both.
  buttonNode->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {300, 120});
  buttonNode->AddComponent<engine::Image>();
  auto* button = buttonNode->AddComponent<engine::Button>();
  button->onClick.AddListener(
      engine::Delegate<>::Make(&buttonClicks, &buttonClicks, [&] { ++buttonClicks; }));
  // The relay still passes drags on to the camera, but with tapsWorld off a tap stays with the
  // button.
  buttonNode->AddComponent<MyGame::Hub::CameraDragRelay>()->tapsWorld = false;
  view.Frame();

  view.Tap(view.Centre());
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(buildingClicks, 0);

  glm::vec3 before = view.controller->MapPosition();
  // The button is 60 pixels high on screen, so this drag starts on it and ends well below it.
  view.Drag(view.Centre(), view.Centre() + glm::vec2(0, 150), 10);
  view.Frames(30);
  EXPECT_EQ(buttonClicks, 1) << "a drag that started on the button bought the building";
  EXPECT_EQ(buildingClicks, 0);
  EXPECT_GT(view.controller->MapPosition().z, before.z + 1) << "the map did not follow the drag";
}

}  // namespace
