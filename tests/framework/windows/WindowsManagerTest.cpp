/*
 * Drives the window manager through opening, stacking, deferring, dismissing and scene changes,
 * and compares the order of triggers and callbacks with exact lists. Most tests request a window,
 * let the animations settle, clear the recorded triggers and then act, so that each list holds
 * only what the last action caused. The manager keeps two collections that the tests tell apart:
 * the stack of open windows and the queue of requests that wait for that stack to empty. Time
 * moves only when a test steps the world, so a check right after a call sees what happened inside
 * it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/BlackoutOverlap.h"
#include "framework/windows/ObjectsManager.h"
#include "tests/framework/windows/WindowsFixture.h"

namespace {

using VARN::Options;
using Strings = std::vector<std::string>;

class WindowsManagerTest : public WindowsFixture {
 protected:
  // The label is copied into each callback and need not be the window's name, which lets a test
  // tell two windows of one template apart. All entries go to the shared calls list, so their
  // order shows which callback ran first.
  std::shared_ptr<Options> Recording(const std::string& name) {
    auto options = std::make_shared<Options>();
    options->ExecuteOnClosedWindow = [this, name] { calls.push_back(name + " closed"); };
    options->ExecuteOnSubmitActionWindow = [this, name] { calls.push_back(name + " submit"); };
    options->ExecuteOnCancelActionWindow = [this, name] { calls.push_back(name + " cancel"); };
    return options;
  }
  // Presses the component directly, with no pointer event. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  void Click(const std::string& windowName, const char* button) {
    engine::Node* node = Live(windowName);
    ASSERT_NE(node, nullptr) << windowName;
    node->Find(button)->GetComponent<engine::Button>()->Press();
  }
  bool DimmingShown() const {
    engine::Node* layer = Objects()->blackoutOverlap->GetNode();
    // The alpha limit makes this true only once the fade-in has practically finished, so let the
    // world settle before asking.
    return layer->IsActiveSelf() && Objects()->blackoutOverlap->canvasGroup->alpha > 0.99f;
  }
  Strings calls;
};

TEST_F(WindowsManagerTest, AWindowOpensOverTheDimmingLayerAndTheBackKeyClosesIt) {
  EXPECT_EQ(manager->NameShowedWindow(), "");
  manager->ShowWindow("Hide", Recording("Hide"));
  EXPECT_TRUE(manager->HasActiveWindows());
  // The manager already counts and names the window at this point, although only the first trigger
  // has fired; Show and Shown follow in later frames.
  EXPECT_EQ(triggers, (Strings{"ShowStarted:Hide"}));
  EXPECT_EQ(manager->NameShowedWindow(), "Hide");
  Settle();
  EXPECT_EQ(triggers, (Strings{"ShowStarted:Hide", "Show:Hide", "Shown:Hide"}));
  engine::Node* window = Live("Hide");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Parent(), Objects()->WindowsHub());
  EXPECT_NEAR(window->localScale.x, 1.0f, 1e-4f) << "the pop-in settles at full size";
  EXPECT_TRUE(DimmingShown());

  TakeTriggers();
  PressBack();
  Settle();
  EXPECT_EQ(triggers, (Strings{"CloseStarted:Hide", "Closed:Hide", "AllClosed:"}));
  // The back key counts as a cancel, and the cancel callback runs before the closed one.
  EXPECT_EQ(calls, (Strings{"Hide cancel", "Hide closed"}));
  EXPECT_EQ(Live("Hide"), nullptr) << "the window is destroyed once closed";
  EXPECT_FALSE(manager->HasActiveWindows());
  EXPECT_FALSE(Objects()->blackoutOverlap->GetNode()->IsActiveSelf()) << "the dimming faded out";

  // The back key reaches whatever sits under the windows again (here: nothing more to close).
  TakeTriggers();
  PressBack();
  Settle(0.2);
  EXPECT_TRUE(triggers.empty());
}

TEST_F(WindowsManagerTest, SubmitAndCancelButtonsCloseWithTheirCallbacks) {
  struct Case {
    const char* button;
    const char* expected;
  };
  for (const Case& c : {Case{"Submit", "Still submit"}, Case{"Cancel", "Still cancel"}}) {
    calls.clear();
    manager->ShowWindow("Still", Recording("Still"));
    Settle();
    Click("Still", c.button);
    Settle();
    // The exact list also proves that the other button's callback stayed silent.
    EXPECT_EQ(calls, (Strings{c.expected, "Still closed"})) << c.button;
    EXPECT_FALSE(manager->HasActiveWindows()) << c.button;
  }
}

TEST_F(WindowsManagerTest, ARequestWhileAWindowOpensWaitsUntilTheWholeStackHasClosed) {
  manager->ShowWindow("Hide");
  manager->ShowWindow("Still");  // the first is still being created
  // A window still being opened already takes its place on the stack; the second request goes to
  // the queue.
  EXPECT_EQ(manager->StackSize(), 1u);
  EXPECT_EQ(manager->DeferredCount(), 1u);
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Hide") << "not shown when the first finished opening";
  EXPECT_EQ(manager->DeferredCount(), 1u);

  // Shown windows stack a new request at once, and it does not pull the deferred one.
  manager->ShowWindow("Blackout");
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Blackout");
  // The covered window's own overlap type decides what happens to it, not the type of the window
  // on top.
  EXPECT_FALSE(Live("Hide")->IsActiveSelf()) << "covered by hiding";

  TakeTriggers();
  PressBack();
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Hide") << "the lower window comes back first";
  EXPECT_TRUE(Live("Hide")->IsActiveSelf());
  // A window that was hidden reports Shown again when it returns, but neither ShowStarted nor
  // Show, since it was never closed.
  EXPECT_EQ(triggers, (Strings{"CloseStarted:Blackout", "Closed:Blackout", "Shown:Hide"}));

  TakeTriggers();
  PressBack();
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Still") << "then the waiting request, as a new stack";
  // There is no AllClosed between the two windows: the waiting request starts as soon as the stack
  // is empty, so the trigger is left for when nothing waits.
  EXPECT_EQ(triggers, (Strings{"CloseStarted:Hide", "Closed:Hide", "ShowStarted:Still",
                               "Show:Still", "Shown:Still"}));
}

TEST_F(WindowsManagerTest, ACoveredBlackoutWindowStaysVisibleUnderTheDimmingAndReturnsOnTop) {
  manager->ShowWindow("Blackout");
  Settle();
  manager->ShowWindow("Hide");
  Settle();
  engine::Node* lower = Live("Blackout");
  EXPECT_TRUE(lower->IsActiveSelf());
  // Covering moves the same node to another hub instead of making a new one, so the pointer in
  // lower still holds when the window returns.
  EXPECT_EQ(lower->Parent(), Objects()->BlackoutWindowsHub()) << "dimmed, still on screen";

  TakeTriggers();
  PressBack();
  Settle();
  EXPECT_EQ(lower->Parent(), Objects()->WindowsHub());
  EXPECT_EQ(manager->NameShowedWindow(), "Blackout");
  EXPECT_EQ(triggers, (Strings{"CloseStarted:Hide", "Closed:Hide"}))
      << "brought back without a show animation";
  EXPECT_NEAR(lower->localScale.x, 1.0f, 1e-4f);
  // It answers the back key again at once.
  PressBack();
  Settle();
  EXPECT_FALSE(manager->HasActiveWindows());
}

TEST_F(WindowsManagerTest, WindowsThatCannotBeMadeAreLoggedAndTheNextRequestStillShows) {
  struct Case {
    const char* name;
    const char* logged;
  };
  // Three different ways to fail: a name absent from the container, a template without the needed
  // component, and an entry whose template cannot be loaded.
  for (const Case& c : {Case{"Unknown", "\"Unknown\""}, Case{"NoBase", "has no BaseWindow"},
                        Case{"Missing", "\"Missing\""}}) {
    log.clear();
    manager->ShowWindow(c.name);
    EXPECT_TRUE(Logged(c.logged)) << c.name;
    EXPECT_FALSE(manager->HasActiveWindows()) << c.name;
    EXPECT_EQ(Live(c.name), nullptr) << c.name;
    Settle(0.1);
    // The dimming must not stay behind with no window on it, as nothing would then be there to
    // close it.
    EXPECT_FALSE(Objects()->blackoutOverlap->GetNode()->IsActiveSelf()) << c.name;
    manager->ShowWindow("Still");
    Settle();
    EXPECT_EQ(manager->NameShowedWindow(), "Still") << "after " << c.name;
    PressBack();
    Settle();
  }

  // The same from the deferred queue: the broken request is dropped, the next one opens.
  manager->ShowWindow("Still");
  // Both this and the next request wait behind "Still". Closing it takes "Unknown" first, which
  // fails, and the queue must move on to "Hide" without another call.
  manager->ShowWindow("Unknown");
  manager->ShowWindow("Hide");
  Settle();
  TakeTriggers();
  PressBack();
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Hide");
  PressBack();
  Settle();
  EXPECT_EQ(triggers.back(), "AllClosed:");
}

TEST_F(WindowsManagerTest, ClicksOnTheDimmingLayerDismissOnlyShownWindowsThatAllowIt) {
  manager->ShowWindow("Hide", Recording("Hide"));
  world->Step(3);
  // Makes sure three frames really land inside the pop-in; otherwise the two attempts below would
  // test an ordinary dismissal.
  ASSERT_TRUE(Live("Hide")->GetComponent<VARN::BaseWindow>()->IsInProcess);
  Objects()->blackoutOverlap->OnClicked.Invoke();
  PressBack();
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Hide") << "ignored during the pop-in";

  Objects()->blackoutOverlap->OnClicked.Invoke();
  Settle();
  // A click outside the window is treated like the back key: cancel first, then closed.
  EXPECT_EQ(calls, (Strings{"Hide cancel", "Hide closed"}));

  manager->ShowWindow("Sticky");
  Settle();
  Objects()->blackoutOverlap->OnClicked.Invoke();
  PressBack();
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Sticky") << "neither escape nor outside click";
  // The two flags block only the back key and outside clicks; the window's own button still closes
  // it.
  Click("Sticky", "Cancel");
  Settle();
  EXPECT_FALSE(manager->HasActiveWindows());
}

TEST_F(WindowsManagerTest, ClosingOneOfTwoWindowsWithTheSameNameRemovesTheTopOne) {
  manager->ShowWindow("Still", Recording("first"));
  Settle();
  // Both windows share the name "Still", so a search by name alone could pick the lower one. The
  // recorded labels show which was closed.
  manager->ShowWindow("Still", Recording("second"));
  Settle();
  EXPECT_EQ(manager->StackSize(), 2u);
  PressBack();
  Settle();
  EXPECT_EQ(calls, (Strings{"second cancel", "second closed"}));
  EXPECT_EQ(manager->StackSize(), 1u);
  PressBack();
  Settle();
  EXPECT_EQ(calls.back(), "first closed");
}

TEST_F(WindowsManagerTest, ASceneChangeDropsOpenAndWaitingWindowsSilently) {
  manager->ShowWindow("Hide");
  manager->ShowWindow("Still");  // deferred
  // Leaves "Hide" on the stack and "Still" in the queue, so the scene change has something to drop
  // from both.
  Settle();
  TakeTriggers();
  // The scene callback is called by hand and no scene is really loaded, which is why the tagged
  // object survives.
  manager->OnSceneLoadStarted("Next");
  world->Step();
  EXPECT_TRUE(triggers.empty()) << "no close events for windows torn down with the scene";
  EXPECT_FALSE(manager->HasActiveWindows());
  EXPECT_EQ(Live("Hide"), nullptr);
  EXPECT_TRUE(manager->CanShowAnotherWindow());
  // The next window opens normally (the hubs of this test scene are still there).
  manager->ShowWindow("Still");
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Still");
}

TEST_F(WindowsManagerTest, AWindowWithoutAnimationReportsShownAndClosedWithinTheCall) {
  manager->ShowWindow("Still");
  world->Step(3);  // start, initialise, show
  auto* window = Live("Still")->GetComponent<VARN::BaseWindow>();
  int shown = 0, closed = 0;
  window->OnShown.Add(VARN::BaseWindow::WindowEvent::Handler::Make(
      this, &shown, [&shown](VARN::BaseWindow*) { ++shown; }));
  window->OnClosed.Add(VARN::BaseWindow::WindowEvent::Handler::Make(
      this, &closed, [&closed](VARN::BaseWindow*) { ++closed; }));
  // Called on the window itself with no step before the check, so a count of 1 proves that the
  // event fired inside the call. The same holds for Close.
  window->Show();
  EXPECT_EQ(shown, 1);
  window->Close();
  EXPECT_EQ(closed, 1);
}

TEST_F(WindowsManagerTest, HidingTheDimmingLayerWhileItFadesInFadesOutFromWhereItIs) {
  auto* layer = Objects()->blackoutOverlap.Get();
  layer->Show(0.5f);
  world->StepSeconds(0.25);
  float reached = layer->canvasGroup->alpha;
  // Half of a 0.5 s fade has passed, so alpha should be about 0.5; the wide bounds leave room for
  // frame rounding.
  EXPECT_GT(reached, 0.3f);
  EXPECT_LT(reached, 0.7f);
  layer->Hide(0.2f);
  world->Step();
  // A fade-out that began at full strength would still be near 1 after one frame, well above the
  // value reached.
  EXPECT_LT(layer->canvasGroup->alpha, reached) << "no jump back to full before fading";
  world->StepSeconds(0.3);
  EXPECT_FLOAT_EQ(layer->canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(layer->GetNode()->IsActiveSelf());
}

TEST_F(WindowsManagerTest, EachSceneShowsTheWindowsOfItsOwnContainerOrTheDefaultOnes) {
  // "Windows" (the development scene) has a container of its own with an "InfoWindow".
  manager->OnSceneLoadStarted("Windows");
  manager->OnSceneLoaded("Windows");
  manager->ShowWindow("InfoWindow");
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "InfoWindow");
  // The scene callbacks ran while the hubs from SetUp still existed, so a second set would show up
  // here as another child.
  EXPECT_EQ(tagged->Children().size(), 1u) << "the hubs are made once per scene";

  manager->OnSceneLoadStarted("Elsewhere");
  manager->OnSceneLoaded("Elsewhere");
  Settle(0.1);
  // Drops messages from the scene change, so the match below can only come from the request that
  // follows.
  log.clear();
  manager->ShowWindow("InfoWindow");
  EXPECT_TRUE(Logged("\"InfoWindow\"")) << "not in the default container";
  manager->ShowWindow("Still");
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Still");
}

TEST_F(WindowsManagerTest, ARequestInASceneWithoutHubsIsDroppedAndTheGateStaysOpen) {
  manager->OnSceneLoadStarted("Next");
  // Removes the hubs the manager made, leaving the tagged object itself so that new ones can be
  // placed under it.
  for (const auto& child : tagged->Children()) engine::Object::Destroy(child.get());
  world->Step();
  manager->ShowWindow("Still");  // no hubs: the request cannot be made yet
  EXPECT_FALSE(manager->HasActiveWindows());
  EXPECT_TRUE(Logged("no window hubs"));
  // A dropped request must not leave the manager believing that a window is opening, or later
  // requests would queue up with nothing to release them.
  EXPECT_TRUE(manager->CanShowAnotherWindow());
  // Finishing the scene load makes the hubs again, which is what lets the next request succeed.
  manager->OnSceneLoaded("Next");
  manager->ShowWindow("Hide");
  Settle();
  EXPECT_EQ(manager->NameShowedWindow(), "Hide");
}

}  // namespace
