// Window templates are data: every template a window container names is built and checked for
// what its window needs, so a broken template fails here and not in a player's session.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/windows/BlackoutOverlap.h"
#include "framework/windows/CancelWindowButton.h"
#include "framework/windows/ContainerWindows.h"
#include "framework/windows/ObjectsManager.h"
#include "framework/windows/SubmitWindowButton.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/components/Blur.h"
#include "game/GameComponents.h"
#include "support/TestWorld.h"

namespace {

using engine::Node;
using Problems = std::vector<std::string>;

// Every key with a text in every one of the table's locales.
std::set<std::string> CompleteKeys() {
  std::set<std::string> keys;
  auto json = engine::Resources::LoadJson("CustomObjects/Strings");
  // A table that cannot be loaded gives an empty set. The test over the containers asserts that
  // the set is not empty, so this shows up as one clear failure there instead of a complaint about
  // each text key.
  if (!json) return keys;
  for (const auto& entry : (*json)["Strings"]) {
    // Gathers the locales in which this entry has a non-empty value. An item that is present but
    // blank counts as missing.
    std::set<std::string> locales;
    for (const auto& item : entry["Items"])
      if (!item["Value"].get<std::string>().empty())
        locales.insert(item["LocaleKey"].get<std::string>());
    // English and German are the two that must be there. Further locales neither help nor hinder a
    // key.
    if (locales.count("en") && locales.count("de")) keys.insert(entry["Id"].get<std::string>());
  }
  return keys;
}

// Templates can put any number into an enum field, so the value is compared as an integer. With a
// last value of 1, a 7 is refused, and so is a negative number.
template <class E>
bool InRange(E value, int last) {
  auto v = static_cast<int>(value);
  return v >= 0 && v <= last;
}

// What a window template lacks; empty when the window can be shown.
Problems CheckWindow(const std::string& name, Node& root, const std::set<std::string>& keys) {
  Problems problems;
  // Puts the window's name before each problem and carries on, so one run lists what is wrong with
  // a template together. The missing BaseWindow is the one problem that ends the check early,
  // because the checks after it read the window's fields.
  auto fail = [&](const std::string& what) { problems.push_back(name + ": " + what); };
  auto* window = root.GetComponent<VARN::BaseWindow>();
  if (window == nullptr) {
    fail("no BaseWindow on the top node");
    return problems;
  }
  if (root.GetComponent<engine::RectTransform>() == nullptr)
    fail("the top node has no RectTransform");
  // The number passed with each field is the highest value accepted for it, so an enumerator added
  // at the end of one of these enums needs its limit raised here.
  if (!InRange(window->windowAnimationType, 1)) fail("windowAnimationType out of range");
  if (!InRange(window->overlapWindowType, 1)) fail("overlapWindowType out of range");
  if (!InRange(window->blackoutType, 1)) fail("blackoutType out of range");
  if (!InRange(window->blurType, 2)) fail("blurType out of range");
  if (!InRange(window->resolutionAdaptationType, 2)) fail("resolutionAdaptationType out of range");
  std::vector<VARN::SubmitWindowButton*> submits;
  std::vector<VARN::CancelWindowButton*> cancels;
  root.GetComponentsInChildren(submits, true);
  root.GetComponentsInChildren(cancels, true);
  // The markers carry no click handling that this check could rely on, so each must share its node
  // with a Button.
  for (auto* marker : submits)
    if (marker->GetNode()->GetComponent<engine::Button>() == nullptr)
      fail("SubmitWindowButton on \"" + marker->GetNode()->Name() + "\" without a Button");
  for (auto* marker : cancels)
    if (marker->GetNode()->GetComponent<engine::Button>() == nullptr)
      fail("CancelWindowButton on \"" + marker->GetNode()->Name() + "\" without a Button");
  // One way out is enough. A window without any of the four would hold the player until the game
  // is restarted.
  if (submits.empty() && cancels.empty() && !window->canEscape && !window->canClickBlackout)
    fail("nothing can close it: no submit or cancel button, no escape, no outside click");
  // Applies to system windows and kinds derived from them; for other windows the cast gives null
  // and these references are not asked for.
  if (auto* system = dynamic_cast<VARN::SystemWindow*>(window)) {
    if (!system->button) fail("SystemWindow.button is not set");
    if (!system->textButton) fail("SystemWindow.textButton is not set");
    if (!system->description) fail("SystemWindow.description is not set");
  }
  std::vector<VARN::LocaleLoader*> loaders;
  root.GetComponentsInChildren(loaders, true);
  for (auto* loader : loaders) {
    if (loader->GetNode()->GetComponent<engine::Text>() == nullptr)
      fail("LocaleLoader on \"" + loader->GetNode()->Name() + "\" has no Text to fill");
    // An empty key is accepted as a loader without a fixed text. Other keys must be in the set
    // that CompleteKeys built.
    if (!loader->key.empty() && !keys.count(loader->key))
      fail("text key \"" + loader->key + "\" is not in the strings table in English and German");
  }
  return problems;
}

std::vector<std::string> Containers() {
  std::vector<std::string> paths;
  for (const auto& file :
       std::filesystem::directory_iterator(engine::Resources::Root() / "CustomObjects")) {
    // The stem drops the extension, because resources are loaded by a path without one. Comparing
    // at position 0 makes rfind a test for the prefix, so a new container is picked up by its file
    // name without being listed here.
    std::string stem = file.path().stem().string();
    if (stem.rfind("ContainerWindows", 0) == 0) paths.push_back("CustomObjects/" + stem);
  }
  return paths;
}

TEST(WindowTemplates, EveryContainedWindowBuildsWithWhatItsWindowNeeds) {
  TestWorld world;
  // The containers are the game's content: its own window kinds are among them.
  RegisterGameComponents();
  const auto keys = CompleteKeys();
  ASSERT_FALSE(keys.empty());
  const auto containers = Containers();
  ASSERT_FALSE(containers.empty());
  // Parent for the windows built below. They stay under it together until the world goes away.
  Node* canvas = world.engine.ActiveScene().CreateNode("Canvas");
  size_t checked = 0;
  for (const auto& path : containers) {
    std::string error;
    auto* container = engine::Resources::Load<VARN::ContainerWindows>(path, &error);
    // Loading and building are asserted, since the lines after them use the pointer. The check of
    // a built window is just expected, so one broken template does not hide the problems of the
    // next.
    ASSERT_NE(container, nullptr) << error;
    for (const auto& entry : container->windows) {
      // Adds the container and the window's key to a failure message, which would otherwise not
      // tell which pass of the loop it came from.
      SCOPED_TRACE(path + " / " + entry.key);
      Node* made = engine::Template::Instantiate(entry.windowObject, canvas, &error);
      ASSERT_NE(made, nullptr) << error;
      // Compared with an empty list instead of asking whether it is empty, so that a failure
      // prints the problems themselves.
      EXPECT_EQ(CheckWindow(entry.key, *made, keys), Problems{});
      ++checked;
    }
  }
  // Guards against containers that load but list next to nothing, where the loop would pass
  // without having checked much.
  EXPECT_GE(checked, 2u);
  // Runs the world once with the built windows in it, so their components also go through a step
  // and not just through construction.
  world.Step();
}

TEST(WindowTemplates, TheWindowHubsTemplateHasEveryReference) {
  TestWorld world;
  std::string error;
  Node* made = engine::Template::Instantiate(VARN::ObjectsManager::TEMPLATE_PATH,
                                             world.engine.ActiveScene().Root(), &error);
  ASSERT_NE(made, nullptr) << error;
  auto* objects = made->GetComponent<VARN::ObjectsManager>();
  ASSERT_NE(objects, nullptr);
  // The result is a text, so comparing it with an empty one makes a failure show what is missing.
  EXPECT_EQ(objects->MissingReferences(), "");
  auto* blackout = objects->blackoutOverlap.Get();
  ASSERT_NE(blackout, nullptr);
  EXPECT_TRUE(blackout->canvasGroup && blackout->blackoutImage && blackout->blur);
  EXPECT_TRUE(blackout->blur->image);
  EXPECT_FALSE(blackout->GetNode()->IsActiveSelf()) << "the dimming layer starts switched off";
  EXPECT_FALSE(objects->overlapWindowsHub->IsActiveSelf()) << "input is not blocked at rest";
}

// The checker itself: a template with the usual mistakes is refused with each one named.
TEST(WindowTemplates, ABrokenTemplateIsRefusedWithWhatIsWrong) {
  TestWorld world;
  // The template is well formed and builds, so its mistakes are left for CheckWindow to find: a
  // field value of 7 where 1 is the highest, a submit marker without a Button, a SystemWindow with
  // no references set, and a text key that is not in the strings table.
  engine::Json broken = {
      {"name", "Broken"},
      {"components",
       {{{"type", "RectTransform"}},
        {{"type", "SystemWindow"}, {"fields", {{"overlapWindowType", 7}}}}}},
      {"children",
       {{{"name", "Ok"},
         {"components", {{{"type", "RectTransform"}}, {{"type", "SubmitWindowButton"}}}}},
        {{"name", "Label"},
         {"components",
          {{{"type", "RectTransform"}},
           {{"type", "Text"}},
           {{"type", "LocaleLoader"}, {"fields", {{"key", "str_no_such_text"}}}}}}}}}};
  std::string error;
  auto tree = engine::Template::Build(broken, "test", &error);
  ASSERT_TRUE(tree) << error;
  Problems problems = CheckWindow("Broken", *tree, CompleteKeys());
  // Looks for a part of a message anywhere in the list, because this template also causes problems
  // not asked about here, such as the missing textButton and description.
  auto has = [&](const std::string& part) {
    for (const auto& p : problems)
      if (p.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("overlapWindowType out of range"));
  EXPECT_TRUE(has("SubmitWindowButton on \"Ok\" without a Button"));
  EXPECT_TRUE(has("SystemWindow.button is not set"));
  EXPECT_TRUE(has("\"str_no_such_text\""));
  engine::Json plain = {{"name", "Plain"}, {"components", {{{"type", "RectTransform"}}}}};
  auto noWindow = engine::Template::Build(plain, "test", &error);
  ASSERT_TRUE(noWindow) << error;
  // Compares the whole list to show that the check stops at a missing window. The key set can be
  // empty because the texts are not reached.
  EXPECT_EQ(CheckWindow("Plain", *noWindow, {}), Problems{"Plain: no BaseWindow on the top node"});
}

}  // namespace
