#include "engine/platform/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CylinderRenderer.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteRenderer.h"
// Colour and 2-vector fields are read as the UI's are (one notation for all content files).
#include "engine/ui/UiFields.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<BoxRenderer>("BoxRenderer");
  ComponentRegistry::Register<CylinderRenderer>("CylinderRenderer");
  ComponentRegistry::Register<QuadRenderer>("QuadRenderer");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
