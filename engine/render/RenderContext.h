#pragma once
// Shared drawing state of the window: the SDL renderer, the output size and cached textures.
// Filled in by the platform layer; UI and world renderers draw through it.
#include <glm/glm.hpp>

struct SDL_Renderer;

namespace engine {

class RenderContext {
 public:
  // Null in runs without a renderer (unit tests); drawing code then does nothing.
  static RenderContext* Current();
  static void SetCurrent(RenderContext* context);

  virtual ~RenderContext() = default;
  virtual SDL_Renderer* Renderer() const = 0;
  virtual glm::ivec2 OutputSize() const = 0;
};

}  // namespace engine
