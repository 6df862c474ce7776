#pragma once
// The "Gallery" development scene: the UI toolkit's parts in the game's look (panels, buttons
// in their active and inactive looks, a slider, a scroll list of 30 rows, text in three sizes
// and an animated pop-in), for screenshots, input-script tests and the UI benchmark.

namespace engine {
class Scene;
class Node;
}  // namespace engine

namespace FENK {

struct GalleryOptions {
  int listRows = 30;
};

// Registers the scene under "Gallery" with the scene loader.
void RegisterGalleryScene();
// Builds the gallery into `scene`; returns its canvas.
engine::Node* BuildGallery(engine::Scene& scene, const GalleryOptions& options = {});

}  // namespace FENK
