#include "engine/render/RenderContext.h"

namespace engine {
namespace {
RenderContext* g_context = nullptr;
}
RenderContext* RenderContext::Current() { return g_context; }
void RenderContext::SetCurrent(RenderContext* context) { g_context = context; }
}  // namespace engine
