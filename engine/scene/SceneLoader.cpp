/*
 * Carries one scene load at a time through a small state machine, where Step runs the current
 * stage and sets the next. LoadSceneAsync records only the name and the first stage; the work then
 * runs one stage per Advance, or all at once in LoadScene. A name with a registered builder skips
 * the JSON, so _json and _holder stay null and the swap calls the builder instead.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

SceneLoader::SceneLoader(Engine& engine) : _engine(engine) {}
SceneLoader::~SceneLoader() = default;

// A function-local static is constructed on first use, so builders can be registered from static
// initialisers in any order.
std::map<std::string, SceneLoader::Builder>& SceneLoader::Builders() {
  static std::map<std::string, Builder> builders;
  return builders;
}

// Registering a name again replaces its builder, and a builder wins over a JSON scene of the same
// name.
void SceneLoader::RegisterBuilder(const std::string& name, Builder builder) {
  Builders()[name] = std::move(builder);
}

bool SceneLoader::HasScene(const std::string& name) {
  return Builders().count(name) > 0 || Resources::Exists("Scenes/" + name);
}

bool SceneLoader::LoadSceneAsync(const std::string& name) {
  if (IsLoading()) {
    Log::Warning("scene \"" + name + "\" not loaded: \"" + _loading + "\" is still loading");
    return false;
  }
  if (!HasScene(name)) {
    Log::Error("scene \"" + name + "\" does not exist");
    return false;
  }
  _loading = name;
  _stage = Stage::Read;
  return true;
}

bool SceneLoader::LoadScene(const std::string& name) {
  if (!LoadSceneAsync(name)) return false;
  while (IsLoading())
    if (!Step()) return false;
  return true;
}

// Reports the stage waiting to run: 0.4 means Read has finished and Build is next. A failed load
// also gives 1, since it returns to Idle.
float SceneLoader::Progress() const {
  switch (_stage) {
    case Stage::Idle: return 1.0f;
    case Stage::Read: return 0.0f;
    case Stage::Build: return 0.4f;
    case Stage::Swap: return 0.8f;
  }
  return 1.0f;
}

void SceneLoader::Advance() {
  if (IsLoading()) Step();
}

bool SceneLoader::Step() {
  // Used only before the swap, so a failed load leaves the active scene in place.
  auto fail = [this](const std::string& why) {
    Log::Error("scene \"" + _loading + "\" failed to load: " + why);
    _stage = Stage::Idle;
    _json.reset();
    _holder.reset();
    return false;
  };
  switch (_stage) {
    case Stage::Idle: return true;
    case Stage::Read: {
      if (Builders().count(_loading) == 0) {
        std::string why;
        _json = Resources::LoadJson("Scenes/" + _loading, &why);
        if (!_json) return fail(why);
      }
      _stage = Stage::Build;
      return true;
    }
    case Stage::Build: {
      if (_json) {
        // Wraps the node list as the children of one root, so a single template build covers the
        // whole scene.
        Json root = Json::object();
        root["name"] = _loading;
        if (!_json->is_object() || !_json->contains("nodes")) return fail("expected {\"nodes\": [...]}");
        root["children"] = (*_json)["nodes"];
        std::string why;
        _holder = Template::Build(root, "Scenes/" + _loading, &why);
        if (!_holder) return fail(why);
      }
      _stage = Stage::Swap;
      return true;
    }
    case Stage::Swap: {
      auto scene = std::make_unique<Scene>(&_engine, _loading);
      Scene& fresh = _engine.ReplaceActiveScene(std::move(scene));
      if (_holder) {
        // Move every built node in before any wakes, so Awake sees the whole scene.
        std::vector<std::unique_ptr<Node>> nodes;
        while (_holder->ChildCount() > 0) nodes.push_back(_holder->Child(0)->DetachFromParent());
        Node* root = fresh.Root();
        root->SetActive(false);
        for (auto& n : nodes) root->AdoptChild(std::move(n));
        root->SetActive(true);
      } else {
        Builders()[_loading](fresh);
      }
      _holder.reset();
      _json.reset();
      // Handlers get a copy and find the loader already Idle, so one may start another load, which
      // overwrites _loading.
      std::string name = _loading;
      _stage = Stage::Idle;
      OnSceneLoaded.Invoke(name);
      return true;
    }
  }
  return true;
}

}  // namespace engine
