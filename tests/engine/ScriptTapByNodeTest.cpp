// An input script's tap by node name, through the lookup the game's runs use, on a real UI tree:
// the tap follows the button when the layout moves it, and a node that is not on screen is
// named in the log instead of tapping wherever the last position was.
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/input/InputScript.h"
#include "engine/input/NodeOnScreen.h"
#include "engine/ui/Button.h"

namespace {

using engine::InputScript;
using engine::Node;
using engine::NodeOnScreen;

struct TapWorld {
  TapWorld() {
    canvas = world.Canvas("Hud");
    Node* bar = UiWorld::Element(canvas, "Bar", {0.5f, 0.0f}, {1080, 300}, {0, 150});
    button = UiWorld::Panel(bar, "Trucks", {0.0f, 0.5f}, {200, 200}, {200, 0});
    button->AddComponent<engine::Button>()->onClick.AddListener(
        engine::Delegate<>::Make(&clicks, &clicks, [this] { ++clicks; }));
    world.Frame();
    sink.locate = [this](const std::string& node) {
      return NodeOnScreen::Centre(world.engine.ActiveScene(), node);
    };
  }
  // Plays `text` for `frames` frames at 60 Hz.
  void Play(const std::string& text, int frames) {
    std::string error;
    auto script = InputScript::Parse(text, "test", &error);
    ASSERT_TRUE(script) << error;
    for (int frame = 0; frame < frames; ++frame) {
      engine::Input::BeginFrame();
      script->Step(frame / 60.0, sink);
      world.Frame();
    }
  }
  UiWorld world{{540, 960}};
  Node* canvas = nullptr;
  Node* button = nullptr;
  int clicks = 0;
  InputScript::Sink sink;
};

TEST(ScriptTapByNode, TapsTheButtonWhereverTheLayoutPutsIt) {
  TapWorld w;
  w.Play(R"({"at": 0, "do": "tap", "node": "Bar/Trucks"})", 3);
  EXPECT_EQ(w.clicks, 1);
  // Moved to the other end of the bar: the same line still taps it, and its old place is empty.
  w.button->GetComponent<engine::RectTransform>()->anchoredPosition = {880, 0};
  w.world.Frame();
  w.Play(R"({"at": 0, "do": "tap", "pos": [100, 885]})", 3);
  EXPECT_EQ(w.clicks, 1) << "nothing is left where the button was";
  w.Play(R"({"at": 0, "do": "tap", "node": "Hud/Bar/Trucks"})", 3);
  EXPECT_EQ(w.clicks, 2);
  EXPECT_TRUE(w.world.log.empty());
}

TEST(ScriptTapByNode, ANodeOffScreenIsNamedAndNotTapped) {
  TapWorld w;
  for (const char* missing : {"Bar/Truck", "ar/Trucks", "Trucks/Bar"}) {
    w.Play(std::string(R"({"at": 0, "do": "tap", "node": ")") + missing + "\"}", 3);
    EXPECT_TRUE(w.world.Logged(std::string("no node \"") + missing + "\" on screen")) << missing;
  }
  // Hidden with its parent: a player could not tap it either.
  w.button->Parent()->SetActive(false);
  w.Play(R"({"at": 0, "do": "tap", "node": "Trucks"})", 3);
  EXPECT_TRUE(w.world.Logged("line 1: no node \"Trucks\" on screen; the tap is skipped"));
  EXPECT_EQ(w.clicks, 0);
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST(ScriptTapByNode, OfTwoNodesWithThePathTheLaterOneIsTapped) {
  TapWorld w;
  Node* later = w.world.Canvas("Window", 5);
  Node* bar = UiWorld::Element(later, "Bar", {0.5f, 0.5f}, {400, 200});
  UiWorld::Element(bar, "Trucks", {0.5f, 0.5f}, {100, 100});
  w.world.Frame();
  std::optional<glm::vec2> at = NodeOnScreen::Centre(w.world.engine.ActiveScene(), "Bar/Trucks");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 270, 1);
  EXPECT_NEAR(at->y, 480, 1);
}

TEST(ScriptTapByNode, ATapNeedsEitherAPositionOrANode) {
  for (const char* line :
       {R"({"at": 0, "do": "tap"})", R"({"at": 0, "do": "tap", "pos": [1, 2], "node": "A"})",
        R"({"at": 0, "do": "tap", "node": ""})"}) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(line, "s", &error)) << line;
    EXPECT_NE(error.find("\"node\""), std::string::npos) << error;
  }
}

}  // namespace
