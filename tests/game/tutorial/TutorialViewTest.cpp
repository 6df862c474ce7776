// The tutorial overlay as the game builds it from its template, driven by a stand-in for the
// tutorial model: what it draws for a step, what it lets through, and how it follows a target.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/strings/LocaleLoader.h"
#include "game/Game.h"
#include "game/GameComponents.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/ITutorial.h"
#include "game/tutorial/ui/TutorialView.h"
#include "support/TestWorld.h"

namespace {

using FENK::Tutorial::UI::ArrowType;
using FENK::Tutorial::UI::FlashLightType;
using FENK::Tutorial::UI::StepData;
using FENK::Tutorial::UI::TargetSpot;
using FENK::Tutorial::UI::TutorialView;

// Hands the view whatever step the test sets.
class Scripted : public FENK::BaseTutorial {
 public:
  // Hands over `next` at once, inside the call, and passes a null step on as it is. One of the
  // tests relies on that.
  void ShowStep(OnShowStep onShow) override { onShow(next); }
  std::shared_ptr<const StepData> next;
};

// The tests play the model by hand: they raise OnShow and OnHide themselves, and the view reads
// the running tutorial back through GetStartedTutorial. The other overrides do nothing.
class Stand : public FENK::ITutorial {
 public:
  FENK::BaseTutorial* GetStartedTutorial() const override { return started; }
  bool IsTutorialCompleted(const std::string&) const override { return false; }
  void PrematurelyCompleted(const std::string&) override {}
  void CompleteTutorialFromCheater(const std::string&) override {}
  void Skip(const std::string&) override {}
  FENK::BaseTutorial* started = nullptr;
};

class TutorialViewTest : public ::testing::Test {
 protected:
  // Components are registered and Game::Tutorial is set before the template is instantiated, so
  // the overlay is built with its types and its model already in place. A derived fixture passes
  // another screen size here, because the layout starts in this constructor.
  explicit TutorialViewTest(glm::ivec2 screen = {540, 960}) : _screen(screen) {
    RegisterGameComponents();
    engine::Application::SetScreenSize(screen);
    ui.SetScreenSize(screen);
    world.engine.AddSystem(&ui);
    Game::Tutorial = &stand;
    stand.started = &tutorial;
    // Something of the game under the overlay, to see what the overlay lets through.
    engine::Node* under = world.engine.ActiveScene().CreateNode("Under");
    under->AddComponent<engine::RectTransform>();
    under->AddComponent<engine::Canvas>();
    under->AddComponent<engine::CanvasScaler>();
    engine::Node* face = under->CreateChild("Face");
    // The face fills its canvas, so a tap the overlay lets through counts in gameTaps wherever it
    // lands.
    face->AddComponent<engine::RectTransform>()->StretchToParent();
    face->AddComponent<engine::Image>()->color = engine::Color::White();
    gameButton = face->AddComponent<engine::Button>();
    gameButton->onClick.AddListener(this, &TutorialViewTest::OnGameTap);
    std::string error;
    engine::Node* node = engine::Template::Instantiate("Templates/Tutorial/TutorialView",
                                                       world.engine.ActiveScene().Root(), &error);
    EXPECT_NE(node, nullptr) << error;
    view = node->GetComponent<TutorialView>();
    Frames(2);
  }
  // Members are destroyed in reverse order, `ui` before `world`, so the engine has to let go of
  // the UI system first. The global tutorial pointer, screen size and input outlive the fixture
  // and are put back for the next test.
  ~TutorialViewTest() override {
    Game::Tutorial = nullptr;
    world.engine.RemoveSystem(&ui);
    engine::Application::SetScreenSize({540, 960});
    engine::Input::Reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame([] {});
  }
  // Rounds to the nearest whole frame at 60 per second: 0.15 s is 9 frames, 0.5 s is 30. Without
  // the added half, a product just under a whole number would lose a frame.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  template <class F>
  void Frame(F&& input) {
    // Input is set after BeginFrame and before the engine's frame, so the UI sees it in that same
    // frame. The wall clock then moves by the same sixtieth of a second.
    engine::Input::BeginFrame();
    input();
    world.engine.Frame(1.0f / 60.0f);
    world.clock.AdvanceSeconds(1.0f / 60.0f);
  }
  // Press and release need a frame each. Set together, the button would already be up when the
  // engine's frame ran. A tap therefore also moves animations on by two frames.
  void Tap(glm::vec2 at) {
    Frame([&] {
      engine::Input::SetPointerPosition(at);
      engine::Input::SetMouseButton(0, true);
    });
    Frame([&] {
      engine::Input::SetPointerPosition(at);
      engine::Input::SetMouseButton(0, false);
    });
  }
  void Show(std::shared_ptr<StepData> step) {
    // The step is in place before the event is raised, since a listener may ask the tutorial for
    // it during the call.
    tutorial.next = std::move(step);
    stand.OnShow.Invoke(&tutorial);
  }
  // A step pointing at `where` (screen pixels) with a hand and a zone; `clicks` counts taps.
  std::shared_ptr<StepData> PointAt(glm::vec2 where, const std::string& key = "str_ok") {
    auto step = std::make_shared<StepData>();
    step->FlashLight.Enabled = true;
    step->FlashLight.Type = FlashLightType::Circle;
    step->FlashLight.Reposition = true;
    step->FlashLight.Position = where;
    step->FlashLight.Size = {200, 200};
    // Copies only the flash light part through the base reference, so the zone's other fields keep
    // their defaults. It is a copy: changing step->FlashLight afterwards does not resize or move
    // the zone.
    static_cast<FENK::Tutorial::UI::FlashLisghtData&>(step->interactionZone) = step->FlashLight;
    step->Arrow.Enabled = true;
    step->Arrow.Reposition = true;
    step->Arrow.Position = where;
    step->TextPanel.Enabled = true;
    step->TextPanel.Description = key;
    step->OnClick = [this] { ++zoneTaps; };
    return step;
  }
  // Compares the string key, not the translated text, so the result does not depend on a locale.
  std::string PanelKey() const { return view->description->key; }
  bool Active(const engine::Node* n) const { return n->IsActiveInHierarchy(); }
  glm::vec2 ScreenCentre(engine::RectTransform* rect) const { return rect->ScreenRect().Center(); }
  void OnGameTap() { ++gameTaps; }

  TestWorld world;
  engine::UiSystem ui;
  Stand stand;
  Scripted tutorial;
  TutorialView* view = nullptr;
  engine::Button* gameButton = nullptr;
  int gameTaps = 0;
  int zoneTaps = 0;

 private:
  glm::ivec2 _screen;
};

TEST_F(TutorialViewTest, AStepDimsAroundItsTargetAndOnlyTheZoneTakesATap) {
  Show(PointAt({270, 300}));
  Seconds(0.5f);
  ASSERT_NE(view->ShownStep(), nullptr);
  EXPECT_TRUE(Active(view->darkeningOverlay.Get()));
  EXPECT_TRUE(Active(view->handTap->GetNode()));
  glm::vec2 zone =
      ScreenCentre(view->ActiveZone()->GetNode()->GetComponent<engine::RectTransform>());
  EXPECT_NEAR(zone.x, 270, 1);
  EXPECT_NEAR(zone.y, 300, 1);
  EXPECT_NEAR(ScreenCentre(view->circleFlashLight.Get()).y, 300, 1) << "the cut-out is over it";

  // The zone is 200 high around y 300 and ends near 400, so 800 is well outside it.
  Tap({270, 800});  // beside the zone: the game under the overlay must not hear it
  EXPECT_EQ(gameTaps, 0);
  EXPECT_EQ(zoneTaps, 0);
  Tap(zone);
  EXPECT_EQ(zoneTaps, 1);
  EXPECT_EQ(gameTaps, 0);
}

TEST_F(TutorialViewTest, AHideThenAShowWaitsForTheFadeOut) {
  Show(PointAt({270, 300}, "str_ok"));
  Seconds(0.5f);
  // No frame runs between the hide and the new step, so the view gets both before its fade has
  // begun.
  stand.OnHide.Invoke();
  Show(PointAt({270, 600}, "str_cancel"));
  // These 9 frames must stay shorter than the fade-out, or the old key would already be gone.
  Seconds(0.15f);
  EXPECT_EQ(PanelKey(), "str_ok") << "the old step is still fading";
  EXPECT_EQ(view->ShownStep(), nullptr) << "and takes no taps meanwhile";
  // Long enough for the rest of the fade-out and the whole fade-in of the second step.
  Seconds(0.8f);
  EXPECT_EQ(PanelKey(), "str_cancel");
  ASSERT_NE(view->ShownStep(), nullptr);
  EXPECT_NEAR(ScreenCentre(view->circleFlashLight.Get()).y, 600, 1);
  EXPECT_NEAR(view->canvasGroup->alpha, 1, 1e-3);

  // A second hide after the step went runs once; the screen is free again.
  stand.OnHide.Invoke();
  stand.OnHide.Invoke();
  Seconds(0.8f);
  EXPECT_NEAR(view->canvasGroup->alpha, 0, 1e-3);
  Tap({270, 800});
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(TutorialViewTest, NothingToDrawLeavesTheScreenAsItWas) {
  // A null step: ready, nothing drawn, the game usable.
  Show(nullptr);
  Seconds(0.3f);
  EXPECT_TRUE(view->IsReady());
  EXPECT_FALSE(Active(view->darkeningOverlay.Get()));
  Tap({270, 500});
  EXPECT_EQ(gameTaps, 1);

  // A step that only runs its action.
  int ran = 0;
  // PointAt enables the flash light and the hand, so their absence below comes from EndImmediately
  // alone.
  auto step = PointAt({270, 300});
  step->EndImmediately = true;
  step->OnShow = [&] { ++ran; };
  Show(step);
  Seconds(0.3f);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(view->IsReady());
  EXPECT_FALSE(Active(view->darkeningOverlay.Get()));
  EXPECT_FALSE(Active(view->handTap->GetNode()));
  Tap({270, 500});
  EXPECT_EQ(gameTaps, 2);
}

TEST_F(TutorialViewTest, ANonBlockingStepLeavesTheRestOfTheScreenUsable) {
  auto step = PointAt({270, 300});
  step->NonBlockedScreen = true;
  Show(step);
  Seconds(0.5f);
  ASSERT_NE(view->ShownStep(), nullptr);
  // The same spot is swallowed when a step blocks the screen; here it reaches the game.
  Tap({270, 800});
  EXPECT_EQ(gameTaps, 1);
  Tap({270, 300});
  EXPECT_EQ(zoneTaps, 1) << "its own zone still works";
}

TEST_F(TutorialViewTest, APointerTypeChoosesItsHandAndTellsItsAnimationTheDirection) {
  auto step = PointAt({270, 300});
  step->Arrow.Type = ArrowType::HandSwipeDiagonal;
  Show(step);
  Seconds(0.5f);
  EXPECT_TRUE(Active(view->handSwipe->GetNode()));
  EXPECT_FALSE(Active(view->handTap->GetNode()));
  auto* animator = view->handSwipe->GetNode()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->GetInteger("Direction"), 4);
}

TEST_F(TutorialViewTest, AMovingTargetIsFollowedAndAVanishedOneIsNeverPointedAt) {
  // The lambdas below hold this by reference, so changing it moves or removes the target without
  // another Show.
  std::optional<TargetSpot> target = TargetSpot{{270, 300}, {100, 100}};
  // Laid out for where the target is whenever it is shown.
  std::function<std::shared_ptr<StepData>()> build = [&] {
    auto step = PointAt(target ? target->Center : glm::vec2(0));
    step->Target = [&] { return target; };
    // A std::function is needed because the lambda calls itself by name. Each rebuild reads the
    // target afresh.
    step->Rebuild = [&] { return build(); };
    return step;
  };
  Show(build());
  Seconds(0.5f);
  target->Center = {200, 420};  // the camera moved
  Frames(2);
  EXPECT_NEAR(ScreenCentre(view->circleFlashLight.Get()).x, 200, 1);
  EXPECT_NEAR(ScreenCentre(view->circleFlashLight.Get()).y, 420, 1);
  glm::vec2 zone =
      ScreenCentre(view->ActiveZone()->GetNode()->GetComponent<engine::RectTransform>());
  EXPECT_NEAR(zone.y, 420, 1);

  target.reset();  // its window closed
  Frames(2);
  // The zone goes within two frames, ahead of the dimming, which gets another half second to fade.
  EXPECT_EQ(view->ActiveZone(), nullptr);
  Seconds(0.5f);
  EXPECT_FALSE(Active(view->darkeningOverlay.Get()));
  EXPECT_TRUE(view->IsWaiting());
  Tap({270, 800});
  EXPECT_EQ(gameTaps, 1) << "while it waits the game is usable";

  // Nothing calls Show again: the view has to notice the return and lay the step out at the new
  // place.
  target = TargetSpot{{300, 500}, {100, 100}};  // back, elsewhere
  Seconds(0.6f);
  ASSERT_NE(view->ShownStep(), nullptr);
  EXPECT_NEAR(ScreenCentre(view->circleFlashLight.Get()).y, 500, 1);
}

TEST_F(TutorialViewTest, AStepWaitsUnblockedWhileSomethingElseHasTheScreen) {
  bool windowUp = true;
  auto step = PointAt({270, 300});
  step->ReadyToShow = [&] { return !windowUp; };
  Show(step);
  Seconds(0.5f);
  EXPECT_TRUE(view->IsWaiting());
  EXPECT_FALSE(Active(view->darkeningOverlay.Get()));
  Tap({270, 800});
  EXPECT_EQ(gameTaps, 1) << "the window being waited for stays usable";
  // Only the flag changes and no event is raised, so the view must keep asking ReadyToShow while
  // it waits.
  windowUp = false;
  Seconds(0.5f);
  EXPECT_NE(view->ShownStep(), nullptr);
}

class TutorialViewSquareTest : public TutorialViewTest {
 protected:
  TutorialViewSquareTest() : TutorialViewTest({720, 960}) {}
};

TEST_F(TutorialViewSquareTest, OnAThreeByFourScreenScaledSizesAndPointersAreAtThreeQuarters) {
  // At the same height of 960, the usual width of 540 is 0.75 of 720.
  EXPECT_FLOAT_EQ(view->ScaleFactor(), 0.75f);
  auto step = PointAt({360, 300});
  step->FlashLight.IsScaled = true;
  step->FlashLight.Size = {400, 400};
  Show(step);
  Seconds(0.5f);
  // 400 * 0.75 = 300. The unscaled step further down keeps its 400 on the same screen.
  EXPECT_FLOAT_EQ(view->circleFlashLight->sizeDelta.x, 300);
  EXPECT_FLOAT_EQ(view->handTap->GetNode()->localScale.x, 0.75f);
  step = PointAt({360, 300});
  step->FlashLight.IsScaled = false;
  step->FlashLight.Size = {400, 400};
  // Hiding first sends the second step through a fade-out and a fade-in, which the 0.8 s below
  // covers.
  stand.OnHide.Invoke();
  Show(step);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(view->circleFlashLight->sizeDelta.x, 400);
}

}  // namespace
