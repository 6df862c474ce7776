#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/serialize/Json.h"

namespace engine {

class Engine;
class Scene;

// Scenes by name: assets/Scenes/<Name>.json ({"nodes": [template nodes...]}) or a builder
// registered in code (development scenes). Loading is spread over frames: read, build, swap;
// the old scene lives until the swap, and OnSceneLoaded fires after the new one has woken.
class SceneLoader {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneLoader(Engine& engine);
  ~SceneLoader();

  static void RegisterBuilder(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);

  // False (and logged) when a load is already running or the scene does not exist.
  bool LoadSceneAsync(const std::string& name);
  // Loads at once, within this call.
  bool LoadScene(const std::string& name);
  bool IsLoading() const { return _stage != Stage::Idle; }
  // 0 when a load starts, 1 once it is done.
  float Progress() const;
  const std::string& LoadingScene() const { return _loading; }

  Event<const std::string&> OnSceneLoaded;

  // Called by the engine at the end of every frame.
  void Advance();

 private:
  enum class Stage { Idle, Read, Build, Swap };
  bool Step();  // runs the current stage; false on failure
  static std::map<std::string, Builder>& Builders();

  Engine& _engine;
  Stage _stage = Stage::Idle;
  std::string _loading;
  std::shared_ptr<const Json> _json;
  std::unique_ptr<Node> _holder;  // the new scene's nodes, built but not yet awake
};

}  // namespace engine
