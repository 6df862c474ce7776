/*
 * Checks that node trees, scenes and data records are built correctly from JSON files under an
 * assets root. A fixture points the static Resources at a fresh temporary folder and registers
 * three small components by name; the tests then write JSON there and load it through Template,
 * the scene loader or Resources. Components and records expose their members through a templated
 * Fields visitor, which is how values in the files reach them. Registration and the root have to
 * be in place before a load, and the root is put back afterwards because it outlives a single
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"

namespace {

class Target : public engine::Component {};

class Pointer : public engine::Component {
 public:
  int count = 0;
  engine::Ref<engine::Node> node;
  engine::Ref<Target> target;
  // Left out of Fields, so a template cannot set it; only Awake does.
  bool sawTargetInAwake = false;
  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("node", node);
    v("target", target);
  }

 protected:
  // Records whether the reference was already resolved at this moment, which cannot be told from
  // the finished tree later on.
  void Awake() override { sawTargetInAwake = static_cast<bool>(target); }
};

// A plain record rather than a component; its own Fields lets the visitor descend into list
// entries and reach the reference inside.
struct Link {
  std::string label;
  engine::Ref<engine::Node> to;
  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("to", to);
  }
};

class Links : public engine::Component {
 public:
  std::vector<Link> links;
  template <class V>
  void Fields(V& v) {
    v("links", links);
  }
};

class AssetsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    root = std::filesystem::temp_directory_path() /
           ("fuelhub-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left files here, and they would be loaded as if
    // this test had written them.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Scenes");
    engine::Resources::SetRoot(root);
    engine::ComponentRegistry::Register<Pointer>("Pointer");
    engine::ComponentRegistry::Register<Target>("Target");
    engine::ComponentRegistry::Register<Links>("Links");
  }
  void TearDown() override {
    // The root is static, so later tests in the same process would otherwise look in the folder
    // deleted below.
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    std::filesystem::remove_all(root);
    engine::Log::SetEchoToStderr(true);
  }
  void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next load. The folder must exist already, since a stream creates none; SetUp makes
    // Scenes for that reason.
    std::ofstream(root / path) << text;
  }
  std::filesystem::path root;
  engine::Engine engine;
};

TEST_F(AssetsFolder, TemplateBuildsTreeWithFieldsAndReferences) {
  // Paths count from the node that the file describes: "Arm/Hand" is its grandchild. "Arm" fills a
  // component reference, so the Target on that node is what gets stored.
  Write("Thing.json", R"({"name": "Thing", "position": [1, 2, 3],
    "components": [{"type": "Pointer", "fields": {"count": 4, "node": "Arm/Hand", "target": "Arm"}}],
    "children": [{"name": "Arm", "components": [{"type": "Target"}],
                  "children": [{"name": "Hand", "active": false}]}]})");
  engine::Node* thing = engine::Template::Instantiate("Thing", engine.ActiveScene().Root());
  ASSERT_NE(thing, nullptr);
  auto* pointer = thing->GetComponent<Pointer>();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->count, 4);
  EXPECT_EQ(pointer->node.Get(), thing->Find("Arm/Hand"));
  EXPECT_EQ(pointer->target.Get(), thing->Find("Arm")->GetComponent<Target>());
  EXPECT_TRUE(pointer->sawTargetInAwake) << "references resolve before anything wakes";
  EXPECT_FALSE(thing->Find("Arm/Hand")->IsActiveSelf());
  EXPECT_FLOAT_EQ(thing->localPosition.y, 2.0f);
}

TEST_F(AssetsFolder, ReferencesInsideListsOfRecordsResolve) {
  Write("Menu.json", R"({"name": "Menu",
    "components": [{"type": "Links", "fields": {"links": [{"label": "a", "to": "A"},
                                                          {"label": "b", "to": "B"},
                                                          {"label": "none", "to": ""}]}}],
    "children": [{"name": "A"}, {"name": "B"}]})");
  engine::Node* menu = engine::Template::Instantiate("Menu", engine.ActiveScene().Root());
  ASSERT_NE(menu, nullptr);
  const auto& links = menu->GetComponent<Links>()->links;
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].to.Get(), menu->Find("A"));
  EXPECT_EQ(links[1].to.Get(), menu->Find("B"));
  EXPECT_FALSE(links[2].to);
}

struct BadTemplate {
  const char* text;
  const char* expected;  // part of the error
};

TEST_F(AssetsFolder, BrokenTemplatesNameTheResourceAndWhatIsWrong) {
  // The case whose template is itself must end in an error about nesting rather than recurse
  // forever.
  const BadTemplate cases[] = {
      {R"({"name": "T", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
      {R"({"name": "T", "components": [{"type": "Pointer", "fields": {"count": "x"}}]})",
       "fields.count: expected an integer"},
      {R"({"name": "T", "components": [{"type": "Pointer", "fields": {"cuont": 1}}]})",
       "fields.cuont: unknown field"},
      {R"({"name": "T", "components": [{"type": "Pointer", "fields": {"node": "Missing"}}]})",
       "no node at \"Missing\""},
      {R"({"name": "T", "colour": 1})", "unknown node field \"colour\""},
      {R"({"name": "T", "template": "T"})", "nested too deeply"},
      {R"({"name": "T", )", "JSON error at line 1"},
  };
  for (const auto& c : cases) {
    // The cases all reuse T.json, and loaded resources are kept, so without this a case could be
    // answered from the previous text.
    engine::Resources::Clear();
    Write("T.json", c.text);
    std::string error;
    EXPECT_EQ(engine::Template::Instantiate("T", engine.ActiveScene().Root(), &error), nullptr)
        << c.text;
    EXPECT_NE(error.find("\"T\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(engine::Template::Instantiate("Absent", engine.ActiveScene().Root(), &error), nullptr);
  EXPECT_NE(error.find("file missing"), std::string::npos) << error;
  EXPECT_EQ(engine::Resources::LoadJson("../etc/passwd", &error), nullptr);
}

TEST_F(AssetsFolder, SceneLoadsOverFramesAndAnnouncesItself) {
  Write("Scenes/Field.json", R"({"nodes": [{"name": "A", "components": [{"type": "Target"}]},
                                          {"name": "B"}]})");
  engine::Node* old = engine.ActiveScene().CreateNode("old");
  std::vector<std::string> loaded;
  // Its address identifies the operation in the delegate, next to the owner.
  static int tag;
  engine.Scenes().OnSceneLoaded.Add(engine::Delegate<const std::string&>::Make(
      &loaded, &tag, [&](const std::string& name) { loaded.push_back(name); }));
  ASSERT_TRUE(engine.Scenes().LoadSceneAsync("Field"));
  EXPECT_FALSE(engine.Scenes().LoadSceneAsync("Field")) << "one load at a time";
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(engine.Scenes().IsLoading());
  EXPECT_EQ(engine.ActiveScene().Find("old"), old) << "the old scene stays until the swap";
  // Four frames in all: the first was not enough to finish the load, and three more have to be.
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  EXPECT_FALSE(engine.Scenes().IsLoading());
  EXPECT_EQ(loaded, std::vector<std::string>{"Field"});
  EXPECT_EQ(engine.ActiveScene().Name(), "Field");
  EXPECT_NE(engine.ActiveScene().FindComponent<Target>(), nullptr);
  EXPECT_EQ(engine.ActiveScene().Find("old"), nullptr);
}

TEST_F(AssetsFolder, MissingSceneIsRefused) {
  EXPECT_FALSE(engine.Scenes().LoadSceneAsync("Nowhere"));
  EXPECT_FALSE(engine.Scenes().IsLoading());
}

// Load fills the record through Fields and refuses it when Validate returns false. The default
// period of 0 is itself invalid, so a usable value has to come from the file.
struct Settings {
  int period = 0;
  bool Validate(std::string& error) const {
    if (period > 0) return true;
    error = "period: must be positive";
    return false;
  }
  template <class V>
  void Fields(V& v) {
    v("period", period);
  }
};

TEST_F(AssetsFolder, DataAssetsAreValidatedAndKept) {
  Write("Good.json", R"({"period": 3})");
  Write("Bad.json", R"({"period": 0})");
  Settings* good = engine::Resources::Load<Settings>("Good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good, engine::Resources::Load<Settings>("Good")) << "loaded once and kept";
  std::string error;
  EXPECT_EQ(engine::Resources::Load<Settings>("Bad", &error), nullptr);
  EXPECT_EQ(error, "resource \"Bad\": period: must be positive");
}

}  // namespace
