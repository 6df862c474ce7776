/*
 * Tests the parts that windows are built from: the blur, link texts, safe area fitting, button
 * press animation, scroll callbacks, text fitting and panel scaling. Pure calculations such as
 * BlurFilter, LinkText::Parse and the AnimationEmpty functions are called directly with tables of
 * cases. The components are attached to nodes in a UiWorld, given their fields, and then driven by
 * frames and simulated input, since their effect is read after a frame has run. Some tests change
 * process-wide settings in Application and put them back at their end.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "framework/windows/AnimationEmpty.h"
#include "framework/windows/components/Blur.h"
#include "framework/windows/components/BlurFilter.h"
#include "framework/windows/components/CustomScrollRect.h"
#include "framework/windows/components/LinkText.h"
#include "framework/windows/components/OverrideButtonAnimation.h"
#include "framework/windows/components/SafeArea.h"
#include "framework/windows/components/TextFitter.h"
#include "tests/engine/UiTestSupport.h"

namespace {

using engine::Node;
using VARN::WindowResolutionAdaptationType;

// Packs a pixel as alpha, red, green, blue from the top byte down, with alpha fixed at 255.
// Argb(200, 120, 40) gives 0xFFC87828, and Red takes the 200 back out of bits 16 to 23.
uint32_t Argb(uint8_t r, uint8_t g, uint8_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }
int Red(uint32_t p) { return (p >> 16) & 255; }

TEST(BlurFilter, SoftensEdgesWithoutShiftingFlatColours) {
  // Rows are packed without padding, so the width serves as the stride of both source and target
  // in the calls below.
  const glm::ivec2 size{64, 48};
  std::vector<uint32_t> flat(size.x * size.y, Argb(200, 120, 40)), out(flat.size());
  VARN::BlurFilter filter;
  filter.Apply(flat.data(), size.x, size, out.data(), size.x, {3, 0.5f, 4});
  for (uint32_t p : out)
    ASSERT_EQ(p, Argb(200, 120, 40)) << "a flat picture stays exactly as it is";

  // Black left half, white right half.
  std::vector<uint32_t> edge(flat.size());
  // The step lies between columns 31 and 32, in the middle of each 64 pixel row. Since the rows
  // are alike, any change along a row comes from the blur across the edge.
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      edge[y * size.x + x] = x < 32 ? Argb(0, 0, 0) : Argb(255, 255, 255);
  filter.Apply(edge.data(), size.x, size, out.data(), size.x, {3, 0.5f, 4});
  // Row 20 is well away from the top and bottom. Columns 30 and 33 sit one pixel outside the pair
  // that forms the edge and must take on some of the other side, while columns 1 and 62 are too
  // far off to change much.
  const uint32_t* row = &out[20 * size.x];
  EXPECT_GT(Red(row[30]), 40) << "dark side next to the edge brightens";
  EXPECT_LT(Red(row[33]), 215) << "bright side next to the edge darkens";
  EXPECT_LT(Red(row[1]), 8);
  EXPECT_GT(Red(row[62]), 247);
  // Brightness may only rise from left to right. A filter that overshoots would make a dark or
  // bright band beside the edge and fail here.
  for (int x = 1; x < size.x; ++x) EXPECT_GE(Red(row[x]), Red(row[x - 1])) << "no ringing at " << x;
  for (uint32_t p : out) ASSERT_EQ(p >> 24, 255u) << "opaque";

  // No passes: the picture unchanged, not even reduced.
  filter.Apply(edge.data(), size.x, size, out.data(), size.x, {0, 0.5f, 4});
  // From here on out holds the sharp picture again, so column 24 in it is pure black.
  EXPECT_EQ(out, edge);
  // More passes blur further.
  std::vector<uint32_t> more(flat.size());
  // Eight passes have to carry some light to column 24, eight columns left of the first white one.
  filter.Apply(edge.data(), size.x, size, more.data(), size.x, {8, 0.5f, 4});
  EXPECT_GT(Red(more[20 * size.x + 24]), Red(out[20 * size.x + 24]));
}

// The blur's picture holds the world and the interface under the windows' canvas, blurred,
// and never the windows' own canvas.
TEST(Blur, PicturesTheInterfaceUnderItsCanvasBlurred) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  engine::OffscreenRenderContext context(108, 192);
  // The picture is small, 108 by 192 pixels, so the centre line where the black and white panels
  // meet falls at column 54. The pixels sampled later are chosen around that column.
  UiWorld world({108, 192});
  Node* hud = world.Canvas("Hud", 0);
  Node* left = UiWorld::Panel(hud, "Black", {0.5f, 0.5f}, {540, 1920}, {-270, 0});
  left->GetComponent<engine::Image>()->color = engine::Color::Black();
  Node* right = UiWorld::Panel(hud, "White", {0.5f, 0.5f}, {540, 1920}, {270, 0});
  right->GetComponent<engine::Image>()->color = engine::Color::White();

  // The higher order puts this canvas above the Hud. Its red panel fills the screen behind the
  // blur layer, so red in the blurred picture would mean the windows' canvas was pictured too, and
  // red on screen means the blur is off.
  Node* windows = world.Canvas("Windows", 100);
  Node* red = UiWorld::Panel(windows, "RedUnderTheBlur", {0.5f, 0.5f}, {1080, 1920});
  red->GetComponent<engine::Image>()->color = engine::Color::Hex(0xFF0000);
  Node* layer = UiWorld::Element(windows, "Blur", {0.5f, 0.5f}, {1080, 1920});
  auto* raw = layer->AddComponent<engine::RawImage>();
  // Fields are set before the component wakes, as a template does.
  auto made = std::make_unique<VARN::Blur>();
  made->image = raw;
  made->useInspectorFactorBlur = true;
  made->factor = 3;
  auto* blur = static_cast<VARN::Blur*>(layer->AttachComponent(std::move(made)));
  world.Frame();
  EXPECT_FALSE(blur->IsEnabled()) << "off until the dimming layer switches it on";
  EXPECT_FALSE(raw->IsEnabled());

  // The picture is taken during this call, not in the next frame: the count is already 1 before
  // another frame runs.
  blur->UpdateState(true);
  EXPECT_EQ(blur->BakeCount(), 1);
  world.Frame();
  context.DrawFrame(engine::Color::Black());
  // Column 5 is deep in the black half and must stay dark. Columns 52 and 56 lie two pixels to
  // either side of the seam, so the first must have brightened and the second darkened.
  glm::u8vec4 far = context.PixelAt(5, 96), near = context.PixelAt(52, 96),
              edge = context.PixelAt(56, 96);
  EXPECT_LT(far.r, 10);
  EXPECT_GT(near.r, 30);
  EXPECT_LT(edge.r, 235);
  EXPECT_EQ(near.r, near.g) << "grey: nothing of the red panel in the windows' canvas";

  // Switching off uncovers the red panel, which hides the Hud completely. That is why the pixel is
  // compared with exact red.
  blur->UpdateState(false);
  world.Frame();
  context.DrawFrame(engine::Color::Black());
  EXPECT_EQ(context.PixelAt(5, 96), glm::u8vec4(255, 0, 0, 255))
      << "switched off, the blur is gone";
  blur->UpdateState(true);
  EXPECT_EQ(blur->BakeCount(), 2) << "a new picture every time it is switched on";
}

TEST(LinkText, BracketedSpansBecomeLinksAndUnpairedBracketsStayPlainText) {
  struct Case {
    const char* raw;
    const char* shown;
    // Each span is a start and an end, the end not included, counted in the shown text after the
    // brackets are gone. "Read the " has 9 characters and "terms" has 5, which gives {9, 14}.
    std::vector<std::pair<int, int>> spans;
    bool paired;
  };
  // In the case with the umlaut, counting bytes would give {0, 3} for the first link, as that
  // letter takes two bytes in UTF-8. The last four cases show that one bad bracket, nesting
  // included, leaves the brackets in the text and yields no spans at all, although a bar still
  // turns into a line break.
  const std::vector<Case> cases = {
      {"Read the [terms] and the [privacy policy].",
       "Read the terms and the privacy policy.",
       {{9, 14}, {23, 37}},
       true},
      {"No links here", "No links here", {}, true},
      {"[Öl] | [Gas]", "Öl \n Gas", {{0, 2}, {5, 8}}, true},  // code points; a bar is one break
      {"Broken [link", "Broken [link", {}, false},
      {"Broken link]", "Broken link]", {}, false},
      {"[nested [twice]]", "[nested [twice]]", {}, false},
      {"a|[b", "a\n[b", {}, false},
  };
  for (const auto& c : cases) {
    std::string shown;
    std::vector<std::pair<int, int>> spans;
    // The result tells whether the brackets paired up. The text and spans are filled in either
    // way, so a caller can show the text even when it is false.
    bool paired = VARN::LinkText::Parse(c.raw, shown, spans);
    EXPECT_EQ(shown, c.shown) << c.raw;
    EXPECT_EQ(spans, c.spans) << c.raw;
    EXPECT_EQ(paired, c.paired) << c.raw;
  }
}

TEST(LinkText, AClickOnASpanOpensItsLinkAndAClickBesideItDoesNothing) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  engine::OffscreenRenderContext context(1080, 1920);
  UiWorld world;
  Node* canvas = world.Canvas();
  Node* node = UiWorld::Element(canvas, "Links", {0.5f, 0.5f}, {1000, 200});
  auto* text = node->AddComponent<VARN::LinkText>();
  text->fontSize = 40;
  text->text = "[Terms] and [policy]";
  // Links belong to the bracketed spans by position. The second one has a scheme that is not
  // opened, so its click must reach OnClickLink without reaching the URL opener.
  text->links = {"https://example.org/terms", "javascript:alert(1)"};
  std::vector<int> clicked;
  text->OnClickLink.Add(
      engine::Delegate<int>::Make(&clicked, &clicked, [&](int i) { clicked.push_back(i); }));
  std::vector<std::string> opened;
  // Replaces the opener with one that records the address, so the test can see what would have
  // been opened without starting a browser. Returning true reports success.
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The frame has to run before the bounds are read: it is what parses the text and lays out the
  // links.
  world.Frame();
  const auto& boxes = text->LinkBounds();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(text->text, "Terms and policy") << "shown without brackets";
  // The bounds are in the node's own space, while clicks are given in screen space, so the middle
  // of a box is converted before use.
  auto centre = [&](int i) {
    glm::vec2 local = (boxes[i].min + boxes[i].max) * 0.5f;
    return node->GetComponent<engine::RectTransform>()->LocalToScreen(local);
  };
  world.Click(centre(0));
  world.Click(centre(1));
  // Halfway between the two links lies the plain " and ", which must not count as a click on
  // either.
  glm::vec2 between = (centre(0) + centre(1)) * 0.5f;
  world.Click(between);
  EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms"}))
      << "only http and https links are opened";

  // The unpaired bracket must also clear the two links left from the earlier text.
  text->text = "Plain [text";
  world.Frame();
  EXPECT_TRUE(text->LinkBounds().empty());
  world.Click(centre(0));
  EXPECT_EQ(clicked.size(), 2u);
  // The opener refers to a local vector of this test, so it must be removed before that vector
  // goes away.
  engine::Application::SetUrlOpener(nullptr);
}

TEST(SafeArea, FitsEveryRectangleToTheInsetsAndRefitsWhenTheScreenTurns) {
  UiWorld world;
  engine::Application::SetScreenSize({1000, 2000});
  // The order is top, bottom, left, right, in pixels. On the 1000 by 2000 screen this gives a
  // lower corner of 20/1000 = 0.02 and 50/2000 = 0.025, and an upper corner of 1 - 30/1000 = 0.97
  // and 1 - 100/2000 = 0.95.
  engine::Application::SetSimulatedSafeInsets({100, 50, 20, 30});
  Node* canvas = world.Canvas();
  Node* a = UiWorld::Element(canvas, "A", {0.5f, 0.5f}, {10, 10});
  Node* b = UiWorld::Element(canvas, "B", {0.5f, 0.5f}, {10, 10});
  a->AddComponent<VARN::SafeArea>();
  b->AddComponent<VARN::SafeArea>();
  world.Frame();
  auto* rect = a->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(rect->anchorMin.x, 0.02f, 1e-5f);
  EXPECT_NEAR(rect->anchorMin.y, 0.025f, 1e-5f);
  EXPECT_NEAR(rect->anchorMax.x, 0.97f, 1e-5f);
  EXPECT_NEAR(rect->anchorMax.y, 0.95f, 1e-5f);

  // The insets stay the same in pixels while the height halves, so their share doubles: 50/1000 =
  // 0.05 at the bottom and 1 - 100/1000 = 0.9 at the top. Both nodes are checked, since refitting
  // just the first to notice the change would be wrong.
  engine::Application::SetScreenSize({2000, 1000});  // turned to landscape
  world.Frame();
  for (Node* n : {a, b}) {
    auto* r = n->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(r->anchorMin.y, 0.05f, 1e-5f) << n->Name() << " refitted too";
    EXPECT_NEAR(r->anchorMax.y, 0.9f, 1e-5f) << n->Name();
  }
  // Insets and screen size are static settings that outlive this world, so they are put back for
  // the tests that follow.
  engine::Application::SetSimulatedSafeInsets({});
  world.Frame();
  EXPECT_NEAR(rect->anchorMin.x, 0, 1e-6f);
  EXPECT_NEAR(rect->anchorMax.y, 1, 1e-6f) << "a desktop window is all safe area";
  engine::Application::SetScreenSize({540, 960});
}

TEST(OverrideButtonAnimation, GivesButtonsThePressAnimationUnlessTheyAnimateAlready) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  UiWorld world;
  Node* canvas = world.Canvas();
  struct Case {
    const char* name;
    bool animates;
    bool disabled;
  };
  for (const Case& c :
       {Case{"Tinted", false, false}, Case{"Own", true, false}, Case{"Off", false, true}}) {
    Node* node = UiWorld::Panel(canvas, c.name, {0.5f, 0.5f}, {100, 100});
    auto* button = node->AddComponent<engine::Button>();
    // Starts out false to make the override's work visible. The button that receives the animation
    // must end up interactable, while the one that animates already must keep its false.
    button->interactable = false;
    if (c.animates) {
      button->transition = engine::Selectable::Transition::Animation;
      node->AddComponent<engine::Animator>()->controller = "Animations/PopInController";
    }
    auto overrider = std::make_unique<VARN::OverrideButtonAnimation>();
    // Set before attaching, so the component finds the flag when it wakes. With it set, the button
    // must keep its colour tint and get no Animator.
    overrider->disabledComponent = c.disabled;
    node->AttachComponent(std::move(overrider));
    world.Frame();
    auto* animator = node->GetComponent<engine::Animator>();
    if (c.disabled) {
      EXPECT_EQ(animator, nullptr) << c.name;
      EXPECT_EQ(button->transition, engine::Selectable::Transition::ColorTint) << c.name;
      continue;
    }
    ASSERT_NE(animator, nullptr) << c.name;
    EXPECT_EQ(button->transition, engine::Selectable::Transition::Animation) << c.name;
    EXPECT_EQ(animator->controller,
              c.animates ? "Animations/PopInController" : "Animations/ButtonPressController")
        << c.name;
    EXPECT_EQ(button->interactable, !c.animates) << c.name;
  }
}

TEST(OverrideButtonAnimation, APressShrinksTheButtonAndTheReleaseBringsItBack) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  UiWorld world;
  Node* node = UiWorld::Panel(world.Canvas(), "Button", {0.5f, 0.5f}, {300, 300});
  node->AddComponent<engine::Button>();
  node->AddComponent<VARN::OverrideButtonAnimation>();
  world.Frame();
  glm::vec2 at{540, 960};
  // The two flags mark the press and the release. The ten frames between them, with neither set,
  // keep the button held long enough for the shrink to show; the thirty after the release let it
  // grow back.
  world.MouseFrame(at, true, false);
  for (int i = 0; i < 10; ++i) world.MouseFrame(at, false, false);
  EXPECT_LT(node->localScale.x, 0.95f) << "held down";
  world.MouseFrame(at, false, true);
  for (int i = 0; i < 30; ++i) world.Frame();
  EXPECT_NEAR(node->localScale.x, 1.0f, 1e-3f) << "released";
}

TEST(CustomScrollRect, TellsItsOwnerAfterEachGestureIsHandled) {
  UiWorld world;
  Node* view = UiWorld::Panel(world.Canvas(), "View", {0.5f, 0.5f}, {600, 600});
  // The content is 3000 high in a view of 600, which leaves 2400 to scroll. With both anchor and
  // pivot at the top, it starts at position 0.
  Node* content = UiWorld::Element(view, "Content", {0.5f, 1}, {600, 3000});
  content->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
  auto* scroll = view->AddComponent<VARN::CustomScrollRect>();
  scroll->content = content->GetComponent<engine::RectTransform>();
  // Without inertia the content stops with the finger, so just the gesture itself moves it.
  scroll->inertia = false;
  std::vector<std::string> calls;
  std::vector<float> seen;
  scroll->OnBeginDragAction = [&] { calls.push_back("begin"); };
  // Reads the position inside the callback. If the owner were told before the drag was applied, it
  // would see the old position.
  scroll->OnDragAction = [&] {
    calls.push_back("drag");
    seen.push_back(scroll->content->anchoredPosition.y);
  };
  scroll->OnEndDragAction = [&] { calls.push_back("end"); };
  scroll->OnScrollAction = [&] { calls.push_back("scroll"); };
  world.Frame();
  world.Drag({540, 1000}, {540, 800}, 4);
  // At least one call each for begin, drag and end. The number of drag calls is left open.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "begin");
  EXPECT_EQ(calls.back(), "end");
  ASSERT_FALSE(seen.empty());
  EXPECT_GT(seen.back(), 0) << "the content had moved when the owner heard of the drag";
  world.ui.ProcessScroll({540, 960}, -1);
  EXPECT_EQ(calls.back(), "scroll");
}

TEST(TextFitter, ShrinksALongTextToItsBoxAndGrowsBackWhenItShortens) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  UiWorld world;
  Node* canvas = world.Canvas();
  struct Case {
    const char* name;
    // Decides which side of the box is the limit: a line that may overflow has to fit the width by
    // its size alone, while a wrapped text can use more lines until the height runs out.
    engine::Text::HorizontalOverflow overflow;
    glm::vec2 box;
    const char* longText;
  };
  const Case cases[] = {
      {"one line", engine::Text::HorizontalOverflow::Overflow, {330, 56}, "Autobahntankstelle"},
      {"wrapped",
       engine::Text::HorizontalOverflow::Wrap,
       {240, 150},
       "Freigabe ab Rohölraffinerie St. 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = UiWorld::Element(canvas, c.name, {0.5f, 0.5f}, c.box);
    auto* text = node->AddComponent<engine::Text>();
    text->font = "Fonts/DejaVuSans-Bold";
    text->fontSize = 36;
    text->horizontalOverflow = c.overflow;
    text->text = "Well";
    node->AddComponent<VARN::TextFitter>();
    world.Frame();
    world.Frame();
    EXPECT_EQ(text->fontSize, 36) << "a short text keeps the template's size";
    text->text = c.longText;
    world.Frame();
    EXPECT_LT(text->fontSize, 36);
    // 60% of 36 is 21.6, and the bound of 21 leaves room for rounding down to a whole size.
    EXPECT_GE(text->fontSize, 21) << "never below 60% of the template's size";
    EXPECT_TRUE(VARN::TextFitter::Fits(*text)) << text->fontSize;
    const int fitted = text->fontSize;
    // Another frame with the same text must not change the size, or a fitted text would creep from
    // frame to frame.
    world.Frame();
    EXPECT_EQ(text->fontSize, fitted);
    text->text = "Well";
    world.Frame();
    EXPECT_EQ(text->fontSize, 36) << "a shorter text grows back";
  }
}

TEST(AnimationEmpty, ShrinksAFixedPanelToTheSafeAreaOnlyWhenItDoesNotFit) {
  struct Case {
    const char* name;
    glm::vec2 area;  // pixels
    glm::vec2 offset;
    float scale;
  };
  // A 920x1260 panel on a 540-wide screen (half a pixel per unit), 24 units free around it.
  const Case cases[] = {
      {"room to spare keeps its size", {540, 960}, {0, 0}, 1},
      {"a notched squarer screen", {540, 644}, {0, 0}, (644 * 2 - 48) / 1260.0f},
      {"its offset from the centre counts", {540, 644}, {0, 30}, (644 * 2 - 48 - 60) / 1260.0f},
      {"a narrow area fits the width", {400, 960}, {0, 0}, (400 * 2 - 48) / 920.0f},
  };
  for (const Case& c : cases) {
    glm::vec3 s = VARN::AnimationEmpty::FittedToArea({1, 1, 1}, {920, 1260}, c.offset, c.area, 0.5f,
                                                     VARN::AnimationEmpty::FIT_MARGIN);
    EXPECT_NEAR(s.x, c.scale, 1e-4f) << c.name;
    EXPECT_NEAR(s.y, c.scale, 1e-4f) << c.name;
  }
  // The area leaves 1440 - 48 = 1392 units and the panel needs 945 at a scale of 0.75. The spare
  // room must not make it grow, as fitting can only shrink.
  EXPECT_NEAR(VARN::AnimationEmpty::FittedToArea({0.75f, 0.75f, 1}, {920, 1260}, {0, 0}, {540, 720},
                                                 0.5f, 24)
                  .y,
              0.75f, 1e-4f)
      << "a panel the aspect rule already shrank enough stays as it is";
}

TEST(AnimationEmpty, FitsTheWindowToScreensOfOtherAspects) {
  engine::CanvasScaler scaler;
  scaler.referenceResolution = {1080, 1920};
  struct Case {
    glm::vec2 screen;
    WindowResolutionAdaptationType type;
    float scale;
  };
  // The reference is 16:9 in height to width, about 1.778. The 900 by 1950 screen has 2.167, so
  // Stretch shrinks by 1.778 / 2.167, about 0.8205, and StretchMatchWidth leaves it alone. The
  // 1500 by 2000 screen has 1.333, where the roles swap: StretchMatchWidth gives 1.333 / 1.778 =
  // 0.75 and Stretch gives 1.
  const std::vector<Case> cases = {
      {{900, 1950}, WindowResolutionAdaptationType::Stretch, (16.0f / 9) / (19.5f / 9)},
      {{900, 1950}, WindowResolutionAdaptationType::StretchMatchWidth, 1},
      {{1500, 2000}, WindowResolutionAdaptationType::Stretch, 1},
      {{1500, 2000}, WindowResolutionAdaptationType::StretchMatchWidth, 0.75f},
      {{900, 1950}, WindowResolutionAdaptationType::Disabled, 1},
  };
  for (const auto& c : cases) {
    glm::vec3 s = VARN::AnimationEmpty::AdaptedScale({1, 1, 1}, c.type, &scaler, c.screen);
    EXPECT_NEAR(s.x, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // Depth is scaled along with the width, so the scale stays uniform.
    EXPECT_NEAR(s.z, c.scale, 1e-4f);
  }
  EXPECT_NEAR(VARN::AnimationEmpty::AdaptedScale({1, 1, 1}, WindowResolutionAdaptationType::Stretch,
                                                 nullptr, {900, 1950})
                  .x,
              0.8205f, 1e-3f)
      << "without a canvas scaler the reference is 9:16";
}

}  // namespace
