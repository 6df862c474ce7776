/*
 * Feeds mouse, touch and wheel input into a UI world and checks what buttons, scroll views,
 * sliders and world objects make of it. Input goes in through UiWorld helpers or the static Input,
 * and a Frame lets the UI turn it into clicks, drags and tints. Listeners added in code are
 * identified by an owner and an operation address, while those from a template are kept
 * separately. The small structs and fixtures build their scene on a 1080x1920 screen, where a
 * pixel equals one canvas unit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Operations.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Node;
using engine::RectTransform;

// Counts the operations content calls on it.
class Counter : public engine::Component {
 public:
  int count = 0;
  // The latest argument, which shows that the value from the template arrived, and not just that
  // something was called.
  int last = 0;
  template <class V>
  void Fields(V&) {}
  std::string TypeName() const override { return "Counter"; }
  void Count() { ++count; }
  void Add(int amount) {
    count += amount;
    last = amount;
  }
};

// A world object that takes clicks through the world raycaster.
class WorldTarget : public engine::Component, public engine::IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(engine::PointerEventData& data) override {
    ++clicks;
    overWorld = data.overWorld;
  }
  bool overWorld = false;
};

// Puts the button on a panel, whose image gives the pointer something to hit. The listener holds
// the clicks pointer and also uses it as owner and operation, so the counter must outlive the
// button's use, and several buttons may share one counter.
Button* MakeButton(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                   int* clicks) {
  Node* node = UiWorld::Panel(parent, name, anchor, size);
  auto* button = node->AddComponent<Button>();
  button->onClick.AddListener(engine::Delegate<>::Make(clicks, clicks, [clicks] { ++*clicks; }));
  return button;
}

TEST(UiListeners, TemplateListenersStayWhenRunTimeOnesAreRemoved) {
  // The names must be known before Build, which looks up component types and listener methods by
  // them and fails on unknown ones.
  engine::ComponentRegistry::Register<Counter>("Counter");
  engine::Operations::Register<Counter>("Count", &Counter::Count);
  engine::Operations::Register<Counter, int>("Add", &Counter::Add);
  UiWorld world;
  // The path "." on the button leads to Window, where the Counter sits, and not to the button's
  // own node: listener targets count from the root of the template.
  const char* text = R"({"name": "Window", "components": [{"type": "Counter"}],
    "children": [{"name": "Ok", "components": [{"type": "Button", "fields": {
      "interactable": true, "transition": 0, "targetGraphic": null,
      "colors": {"normalColor": "#FFFFFF", "pressedColor": "#C8C8C8",
                 "disabledColor": "#C8C8C880", "colorMultiplier": 1, "fadeDuration": 0.1},
      "animationTriggers": {"normalTrigger": "Normal", "pressedTrigger": "Pressed",
                            "disabledTrigger": "Disabled"},
      "onClick": [{"target": ".", "method": "Count"},
                  {"target": ".", "component": "Counter", "method": "Add", "argument": 10}]}}]}]})";
  std::string error;
  auto tree = engine::Template::Build(engine::Json::parse(text), "Window", &error);
  ASSERT_NE(tree, nullptr) << error;
  Node* window = world.engine.ActiveScene().Adopt(std::move(tree));
  auto* counter = window->GetComponent<Counter>();
  auto* button = window->Find("Ok")->GetComponent<Button>();
  ASSERT_EQ(button->onClick.PersistentCount(), 2u);

  int runtime = 0;
  auto hook = engine::Delegate<>::Make(&runtime, &runtime, [&runtime] { ++runtime; });
  button->onClick.AddListener(hook);
  button->Press();
  // One press adds 1 through Count and 10 through Add.
  EXPECT_EQ(counter->count, 11);
  EXPECT_EQ(counter->last, 10);
  EXPECT_EQ(runtime, 1);

  button->onClick.RemoveListener(hook);
  button->Press();
  EXPECT_EQ(runtime, 1) << "removed by the same owner and operation";
  button->onClick.AddListener(hook);
  // Added twice, so a removal that stopped at the first match would show up as a further count.
  button->onClick.AddListener(hook);
  button->onClick.RemoveAllListeners();
  button->Press();
  EXPECT_EQ(runtime, 1);
  // Three presses at 11 each.
  EXPECT_EQ(counter->count, 33) << "template listeners survive RemoveAllListeners";
}

TEST(UiListeners, UnknownOperationInTemplateIsAnErrorNamingIt) {
  const char* text = R"({"name": "W", "children": [{"name": "B", "components": [{"type": "Button",
    "fields": {"interactable": true, "transition": 0, "targetGraphic": null,
      "colors": {"normalColor": "#FFFFFF", "pressedColor": "#FFFFFF", "disabledColor": "#FFFFFF",
                 "colorMultiplier": 1, "fadeDuration": 0},
      "animationTriggers": {"normalTrigger": "", "pressedTrigger": "", "disabledTrigger": ""},
      "onClick": [{"target": ".", "method": "NoSuchOperation"}]}}]}]})";
  UiWorld world;
  std::string error;
  EXPECT_EQ(engine::Template::Build(engine::Json::parse(text), "W", &error), nullptr);
  EXPECT_NE(error.find("NoSuchOperation"), std::string::npos) << error;
  EXPECT_NE(error.find("onClick[0]"), std::string::npos) << error;
}

// A canvas with one button in the middle of a 1080x1920 screen.
struct ButtonScene {
  // The initialisers run in this order and use what stands above them: canvas needs world, and
  // button needs both canvas and the address of clicks. Because of that address the struct must
  // not be copied or moved.
  UiWorld world;
  Node* canvas = world.Canvas();
  int clicks = 0;
  Button* button = MakeButton(canvas, "Button", {0.5f, 0.5f}, {300, 120}, &clicks);
  glm::vec2 centre{540, 960};
};

class UiPointer : public ::testing::Test, public ButtonScene {};

TEST_F(UiPointer, ClickNeedsPressAndReleaseOverAnInteractableButton) {
  struct Case {
    const char* name;
    std::function<void(ButtonScene&)> setup;
    // In screen pixels; the button covers x 390 to 690 and y 900 to 1020.
    glm::vec2 press, release;
    int expected;
  };
  const std::vector<Case> cases = {
      {"tap", [](ButtonScene&) {}, {540, 960}, {540, 960}, 1},
      {"moved within the button", [](ButtonScene&) {}, {500, 950}, {600, 980}, 1},
      {"released outside", [](ButtonScene&) {}, {540, 960}, {540, 1300}, 0},
      {"pressed outside", [](ButtonScene&) {}, {540, 1300}, {540, 960}, 0},
      {"not interactable",
       [](ButtonScene& t) { t.button->interactable = false; },
       {540, 960},
       {540, 960},
       0},
      {"group above not interactable",
       [](ButtonScene& t) { t.canvas->AddComponent<engine::CanvasGroup>()->interactable = false; },
       {540, 960},
       {540, 960},
       0},
      {"covered by a blocking overlay",
       [](ButtonScene& t) {
         Node* overlay = UiWorld::Panel(t.canvas, "Overlay", {0, 0}, {0, 0});
         overlay->GetComponent<RectTransform>()->StretchToParent();
         // An invisible overlay, to show that a fully transparent colour does not let the pointer
         // through.
         overlay->GetComponent<engine::Image>()->color = engine::Color::Clear();
       },
       {540, 960},
       {540, 960},
       0},
      {"inactive",
       [](ButtonScene& t) { t.button->GetNode()->SetActive(false); },
       {540, 960},
       {540, 960},
       0},
  };
  for (const auto& c : cases) {
    // A scene of its own per case, since the setups leave their changes behind.
    ButtonScene t;
    c.setup(t);
    // Press, a frame with the button held at the release point, then release there, so movement
    // and release come in separate frames.
    t.world.MouseFrame(c.press, true, false);
    t.world.MouseFrame(c.release, false, false);
    t.world.MouseFrame(c.release, false, true);
    EXPECT_EQ(t.clicks, c.expected) << c.name;
  }
}

TEST_F(UiPointer, TouchTapWithinOneFrameClicks) {
  engine::Input::BeginFrame();
  // Began and ended are both reported before the frame, so the click must not depend on seeing the
  // finger down in an earlier frame.
  engine::Input::TouchBegan(3, centre);
  engine::Input::TouchEnded(3, centre);
  world.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, WorldGetsThePointerOnlyWhereNoUiTakesIt) {
  Node* truck = world.engine.ActiveScene().CreateNode("Truck");
  auto* target = truck->AddComponent<WorldTarget>();
  int asked = 0;
  // Returns the truck for any point, so only the UI decides whether it is reached; asked shows
  // that the raycaster was not even called over the button.
  world.ui.SetWorldRaycaster([&](glm::vec2) {
    ++asked;
    return truck;
  });
  world.Click(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(target->clicks, 0);
  EXPECT_EQ(asked, 0);
  world.Click({100, 100});
  EXPECT_EQ(target->clicks, 1);
  EXPECT_TRUE(target->overWorld);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, ColourTransitionShowsPressedAndDisabled) {
  auto* image = button->GetNode()->GetComponent<engine::Image>();
  // Without a fade the tint has its final colour at once and can be compared exactly.
  button->colors.fadeDuration = 0;
  world.Frame();
  EXPECT_EQ(image->Tint(), button->colors.normalColor);
  world.MouseFrame(centre, true, false);
  world.Frame();
  EXPECT_EQ(button->CurrentState(), engine::Selectable::State::Pressed);
  EXPECT_EQ(image->Tint(), button->colors.pressedColor);
  world.MouseFrame(centre, false, true);
  button->interactable = false;
  world.Frame();
  EXPECT_EQ(image->Tint(), button->colors.disabledColor);
}

// A list of rows in a masked viewport, rows being buttons.
class UiScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* view = UiWorld::Panel(canvas, "View", {0.5f, 0.5f}, {800, 600});
    view->AddComponent<engine::Mask>();
    scroll = view->AddComponent<engine::ScrollRect>();
    Node* content = UiWorld::Element(view, "Content", {0.5f, 1}, {800, 0});
    // With the pivot at the top, ContentY is 0 at the start of the list and grows as rows further
    // down come into view.
    content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    content->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    // Thirty rows of 100 make 3000 units in a view of 600, which leaves 2400 to scroll.
    for (int i = 0; i < 30; ++i) {
      Button* row = MakeButton(content, "Row" + std::to_string(i), {0, 0}, {1, 1}, &clicks);
      row->GetNode()->AddComponent<engine::LayoutElement>()->preferredHeight = 100;
    }
    scroll->content = content->GetComponent<RectTransform>();
    // Lays everything out once, so that the content has its height before a test drags it.
    world.Frame();
  }
  float ContentY() { return scroll->content->anchoredPosition.y; }
  UiWorld world;
  Node* canvas = world.Canvas();
  engine::ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST_F(UiScroll, DragMovesContentWithThePointerAndCancelsTheRowClick) {
  std::vector<std::string> hooks;
  scroll->beginDragHook.Add(engine::Delegate<const engine::PointerEventData&>::Make(
      this, &hooks, [&](const engine::PointerEventData&) { hooks.push_back("begin"); }));
  scroll->endDragHook.Add(engine::Delegate<const engine::PointerEventData&>::Make(
      this, &hooks, [&](const engine::PointerEventData&) { hooks.push_back("end"); }));
  // The content could otherwise glide on after the release and miss the expected 300.
  scroll->inertia = false;
  // Screen y grows downwards, so this drag goes up and ContentY rises.
  world.Drag({540, 1100}, {540, 800}, 10);
  EXPECT_NEAR(ContentY(), 300, 0.5f) << "screen pixels are canvas units at 1080x1920";
  EXPECT_EQ(clicks, 0) << "the drag took the press from the row";
  EXPECT_EQ(hooks, (std::vector<std::string>{"begin", "end"}));
  world.Click({540, 960});
  EXPECT_EQ(clicks, 1) << "a still tap on a row still clicks it";
}

TEST_F(UiScroll, ReleasedContentGlidesOnAndSlowsToAStop) {
  world.Drag({540, 1200}, {540, 900}, 6);
  float released = ContentY();
  EXPECT_GT(scroll->Velocity().y, 100);
  for (int i = 0; i < 30; ++i) world.Frame();
  float half = ContentY();
  EXPECT_GT(half, released + 50) << "inertia carries it on";
  for (int i = 0; i < 600; ++i) world.Frame();
  EXPECT_EQ(scroll->Velocity().y, 0);
  float stopped = ContentY();
  world.Frame();
  EXPECT_EQ(ContentY(), stopped);
  EXPECT_LE(stopped, 3000 - 600 + 0.5f) << "within the scrollable range";
}

TEST_F(UiScroll, PulledPastTheEndSpringsBackAndTheWheelScrolls) {
  world.Drag({540, 1000}, {540, 1300}, 5);  // pull the top down past the start
  EXPECT_LT(ContentY(), 0);
  EXPECT_GT(ContentY(), -300) << "rubber band: less than the pointer moved";
  // Time for the spring to bring it back to 0, so the wheel starts from a known position.
  for (int i = 0; i < 120; ++i) world.Frame();
  EXPECT_NEAR(ContentY(), 0, 0.5f);

  engine::Input::BeginFrame();
  engine::Input::SetPointerPosition({540, 960});
  engine::Input::AddMouseWheel(-2);  // down: see what is below
  world.Frame();
  EXPECT_NEAR(ContentY(), 2 * scroll->scrollSensitivity, 0.01f);
}

TEST(UiSlider, PressAndDragSetTheValueAlongTheTrack) {
  UiWorld world;
  Node* canvas = world.Canvas();
  Node* track = UiWorld::Panel(canvas, "Slider", {0.5f, 0.5f}, {1000, 60});
  Node* area = UiWorld::Element(track, "Fill Area", {0, 0}, {0, 0});
  area->GetComponent<RectTransform>()->StretchToParent();
  Node* fill = UiWorld::Panel(area, "Fill", {0, 0}, {0, 0});
  auto* slider = track->AddComponent<engine::Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  std::vector<float> heard;
  slider->onValueChanged.AddListener(
      engine::Delegate<float>::Make(&heard, &heard, [&](float v) { heard.push_back(v); }));
  world.Frame();
  // The track starts at x 40, so 750 of its 1000 units are 0.75; the press alone moves the value
  // there.
  world.MouseFrame({40 + 750, 960}, true, false);
  EXPECT_NEAR(slider->value, 0.75f, 1e-3f);
  world.MouseFrame({40 + 250, 960}, false, false);
  world.MouseFrame({40 + 250, 960}, false, true);
  EXPECT_NEAR(slider->value, 0.25f, 1e-3f);
  // One for the press and one for the drag; the release at the same point changes nothing and is
  // not reported.
  ASSERT_EQ(heard.size(), 2u);
  world.Frame();
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->Size().x, 250, 0.5f);
  slider->wholeNumbers = true;
  slider->maxValue = 10;
  slider->SetValue(6.4f);
  EXPECT_EQ(slider->value, 6);
}

}  // namespace
