#include "engine/render/ArtLibrary.h"

namespace engine {
void RegisterBuiltInArt() {}
}  // namespace engine
