// Every content file of the repository is read as the game reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/ArtLibrary.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/VarnSettings.h"
#include "game/GameComponents.h"

namespace {

namespace fs = std::filesystem;

// For example, Templates/Windows/A.json under the assets folder becomes "Templates/Windows/A". The
// generic form uses forward slashes on every platform, and the "Scenes/" check below depends on
// that.
std::string ResourcePathOf(const fs::path& file) {
  auto relative = fs::relative(file, FUELHUB_ASSETS_DIR).replace_extension("");
  return relative.generic_string();
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be the same folder that ResourcePathOf strips, or the shortened paths would not lead
    // back to the files.
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    // Scenes and templates use the engine's renderers and colliders as well as game components.
    engine::RegisterEngineComponents();
    RegisterGameComponents();
  }
};

TEST_F(AssetsTest, EveryJsonFileParses) {
  int files = 0;
  for (auto& entry : fs::recursive_directory_iterator(FUELHUB_ASSETS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::string error;
    EXPECT_NE(engine::Resources::LoadJson(ResourcePathOf(entry.path()), &error), nullptr) << error;
  }
  // Without this the test would pass on an empty folder, having checked nothing.
  EXPECT_GT(files, 0);
}

TEST_F(AssetsTest, SettingsAssetsReadStrictlyAndValidate) {
  std::string error;
  EXPECT_NE(engine::Resources::Load<VARN::GlobalSettings>("GlobalSettings", &error), nullptr)
      << error;
  EXPECT_NE(engine::Resources::Load<VARN::VarnSettings>("CustomObjects/VarnSettings", &error),
            nullptr)
      << error;
  EXPECT_NE(engine::Resources::Load<VARN::Config>("CustomObjects/Config", &error), nullptr)
      << error;
  // Checks the link as well: the config that the global settings refer to must resolve, not just
  // load under its own path.
  EXPECT_NE(VARN::GlobalSettings::Load().config.Get(), nullptr);
}

TEST_F(AssetsTest, EveryTemplateAndSceneBuilds) {
  // This template sits at the top of the assets folder, outside both folders searched below, so it
  // is listed by hand.
  std::vector<fs::path> templates = {fs::path(FUELHUB_ASSETS_DIR) / "VARN.json"};
  for (const char* folder : {"Templates", "Scenes"}) {
    fs::path dir = fs::path(FUELHUB_ASSETS_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.path().extension() == ".json") templates.push_back(entry.path());
  }
  for (const auto& file : templates) {
    std::string path = ResourcePathOf(file);
    auto json = engine::Resources::LoadJson(path);
    ASSERT_NE(json, nullptr) << path;
    engine::Json tree = *json;
    // True when the path starts with "Scenes/". A scene file holds a list of nodes rather than one
    // root, so the list is wrapped in a made-up root named after the file, which Build can take as
    // a single tree.
    if (path.rfind("Scenes/", 0) == 0) {
      ASSERT_TRUE(json->contains("nodes")) << path;
      tree = engine::Json{{"name", path}, {"children", (*json)["nodes"]}};
    }
    std::string error;
    // A template that fails to build is reported and the loop goes on, so one run lists them all;
    // a file that cannot be read stops the test earlier.
    EXPECT_NE(engine::Template::Build(tree, path, &error), nullptr) << error;
  }
}

// Every sprite a template or scene names is shipped: art drawn by code or an image file.
TEST_F(AssetsTest, EverySpriteATemplateNamesExists) {
  // Declared before it is assigned because the lambda calls itself through this variable, which it
  // captures by reference.
  std::function<void(const engine::Json&, const std::string&)> visit;
  int sprites = 0;
  visit = [&](const engine::Json& json, const std::string& file) {
    if (json.is_object()) {
      for (auto it = json.begin(); it != json.end(); ++it) {
        // Only these three keys are recognised. A component that stores a sprite name under
        // another key is not checked until that key is added here.
        bool spriteField = it.key() == "sprite" || it.key() == "_activeButtonBack" ||
                           it.key() == "_inactiveButtonBack";
        if (spriteField && it.value().is_string() && !it.value().get<std::string>().empty()) {
          std::string sprite = it.value().get<std::string>();
          ++sprites;
          EXPECT_TRUE(engine::ArtLibrary::Find(sprite) != nullptr ||
                      engine::Resources::Exists(sprite, ".png"))
              << file << ": no sprite \"" << sprite << "\"";
        }
        // Runs for every value, matched or not, so sprites nested at any depth are reached; plain
        // values end the recursion.
        visit(it.value(), file);
      }
    } else if (json.is_array()) {
      for (const auto& item : json) visit(item, file);
    }
  };
  for (const char* folder : {"Templates", "Scenes"}) {
    fs::path dir = fs::path(FUELHUB_ASSETS_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      auto json = engine::Resources::LoadJson(ResourcePathOf(entry.path()));
      // Files that do not load are skipped here, as EveryJsonFileParses already reports them.
      if (json) visit(*json, ResourcePathOf(entry.path()));
    }
  }
  // Guards against a renamed key or folder that would leave nothing to check and still pass.
  EXPECT_GT(sprites, 0);
}

}  // namespace
