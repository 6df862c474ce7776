/*
 * Flies a barrel on a looping arc; at phase 0.5 the factor 4 * 0.5 * 0.5 adds the full arcHeight.
 */
#include "game/devscenes/demo/DemoBarrel.h"

#include <cmath>

#include "engine/core/Node.h"

namespace FENK {
using namespace engine;

void DemoBarrel::Update(const FrameTime& time) {
  phase += time.deltaTime / duration;
  phase -= std::floor(phase);
  glm::vec3 p = from + (to - from) * phase;
  p.y += arcHeight * 4.0f * phase * (1.0f - phase);
  GetNode()->localPosition = p;
}

}  // namespace FENK
