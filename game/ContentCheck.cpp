/*
 * Loads the settings, databases, tutorial content, templates and scenes in turn and gathers the
 * error texts in one list. A failed item does not stop the checks after it, so one run can report
 * several problems; an empty list means none was found.
 */
#include "game/ContentCheck.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/VarnSettings.h"
#include "framework/services/audio/AudioDB.h"
#include "framework/services/strings/LocaleSettings.h"
#include "framework/services/strings/StringsDb.h"
#include "game/economy/database/Databases.h"
#include "game/tutorial/TutorialContentCheck.h"

namespace FENK {
namespace {

namespace fs = std::filesystem;

// An optional asset may be absent, but one that exists and fails to load is reported like a
// required one.
template <class T>
void CheckAsset(const std::string& path, bool required, std::vector<std::string>& problems) {
  if (!required && !engine::Resources::Exists(path)) return;
  std::string error;
  if (engine::Resources::Load<T>(path, &error) == nullptr) problems.push_back(error);
}

void CheckTemplates(std::vector<std::string>& problems) {
  std::vector<std::string> paths = {"VARN"};
  const fs::path root = engine::Resources::Root();
  for (const char* folder : {"Templates", "Scenes"}) {
    std::error_code error;
    // The error_code overloads end the loop when a folder cannot be opened or read, where the
    // plain ones would throw.
    for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end;
         it.increment(error)) {
      if (it->path().extension() != ".json") continue;
      // Makes a resource path of the file: Templates/ui/Shop.json under the root becomes
      // "Templates/ui/Shop". generic_string uses forward slashes on Windows too, which the
      // "Scenes/" test below relies on.
      paths.push_back(fs::relative(it->path(), root, error).replace_extension("").generic_string());
    }
  }
  for (const auto& path : paths) {
    std::string error;
    auto json = engine::Resources::LoadJson(path, &error);
    if (json == nullptr) {
      problems.push_back(error);
      continue;
    }
    engine::Json tree = *json;
    if (path.rfind("Scenes/", 0) == 0) {
      // Built exactly as the scene loader builds a scene.
      if (!json->is_object() || !json->contains("nodes")) {
        problems.push_back(path + ": expected {\"nodes\": [...]}");
        continue;
      }
      // A scene holds a list of nodes, while Build is given a single tree, so the list becomes the
      // children of a root named after the path.
      tree = engine::Json{{"name", path}, {"children", (*json)["nodes"]}};
    }
    if (engine::Template::Build(tree, path, &error) == nullptr) problems.push_back(error);
  }
}

}  // namespace

std::vector<std::string> ContentCheck::Problems() {
  std::vector<std::string> problems;
  CheckAsset<VARN::GlobalSettings>(VARN::GlobalSettings::RESOURCE_PATH, true, problems);
  // The path of the Config is itself a setting, so it can be checked only once GlobalSettings has
  // loaded; a failure there is already in the list.
  if (auto* settings =
          engine::Resources::Load<VARN::GlobalSettings>(VARN::GlobalSettings::RESOURCE_PATH)) {
    CheckAsset<VARN::Config>(settings->config.path, true, problems);
  }
  CheckAsset<VARN::VarnSettings>(VARN::VarnSettings::RESOURCE_PATH, true, problems);
  CheckAsset<VARN::LocaleSettings>(VARN::LocaleSettings::RESOURCE_PATH, false, problems);
  CheckAsset<VARN::StringsDb>(VARN::StringsDb::RESOURCE_PATH, false, problems);
  CheckAsset<VARN::AudioDB>(VARN::AudioDB::RESOURCE_PATH, false, problems);
  for (auto& problem : Databases::LoadAll()) problems.push_back(std::move(problem));
  for (auto& problem : Tutorial::TutorialContentCheck::Problems())
    problems.push_back(std::move(problem));
  CheckTemplates(problems);
  return problems;
}

}  // namespace FENK
