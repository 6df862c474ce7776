/*
 * Registers a scene of one node that carries the timed scene change and the loader music. Start
 * needs the framework's scene loader to exist already; without it an error is logged and no change
 * is requested.
 */
#include "game/devscenes/TransitDemo.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/services/audio/SceneMusic.h"

namespace FENK {
namespace {

class TransitDemo : public VARN::VARNBehaviour {
 public:
  static constexpr float HOLD_SECONDS = 2.0f;
  std::string TypeName() const override { return "TransitDemo"; }

 protected:
  void Start() override {
    VARN::ISceneLoaderManager* loader = VARN::SceneLoaderManager::Instance;
    if (loader == nullptr) {
      engine::Log::Error("Transit scene: the framework's scene loader is not there");
      return;
    }
    loader->PrepareTransit([this, loader] {
      // The hold is counted from PrepareTransit's callback, not from Start, so time spent before
      // the callback does not shorten the two seconds.
      DoActionAfterDelay(HOLD_SECONDS, [loader] { loader->LoadScene("WorldDemo"); });
    });
  }
};

}  // namespace

void RegisterTransitDemoScene() {
  engine::SceneLoader::RegisterBuilder("Transit", [](engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("TransitDemo");
    node->AddComponent<TransitDemo>();
    node->AddComponent<VARN::SceneMusic>()->musicKey = "loader";
  });
}

}  // namespace FENK
