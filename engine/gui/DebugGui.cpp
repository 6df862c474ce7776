/*
 * Wraps one ImGui context and the drawers that fill it. Init must succeed before events, frames or
 * drawing do anything; until then those calls return early. NewFrame opens a frame, and Render
 * runs the drawers, closes the frame and hands the result to the SDL renderer. The state sits in
 * one function-local static, so drawers can be added before Init and are kept through Shutdown.
 */
#include "engine/gui/DebugGui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <vector>

#include "engine/render/RenderContext.h"

namespace engine {
namespace {
struct GuiState {
  bool initialised = false;
  bool frameOpen = false;
  std::vector<std::pair<int, std::function<void()>>> drawers;
  int nextId = 1;
};
GuiState& G() {
  static GuiState state;
  return state;
}

void ApplyStyle() {
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 8;
  style.FrameRounding = 5;
  style.GrabRounding = 5;
  style.WindowBorderSize = 0;
  style.Colors[ImGuiCol_WindowBg] = ImVec4(0.09f, 0.13f, 0.20f, 0.92f);
  style.Colors[ImGuiCol_TitleBgActive] = ImVec4(0.18f, 0.49f, 0.82f, 1.0f);
  style.Colors[ImGuiCol_Button] = ImVec4(0.24f, 0.61f, 0.94f, 0.85f);
}
}  // namespace

bool DebugGui::Available() { return G().frameOpen; }

bool DebugGui::WantsPointer() { return G().initialised && ImGui::GetIO().WantCaptureMouse; }
bool DebugGui::WantsKeyboard() { return G().initialised && ImGui::GetIO().WantCaptureKeyboard; }

int DebugGui::AddDrawer(std::function<void()> drawer) {
  // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
  // newer drawer.
  int id = G().nextId++;
  G().drawers.emplace_back(id, std::move(drawer));
  return id;
}

void DebugGui::RemoveDrawer(int id) {
  std::erase_if(G().drawers, [id](const auto& d) { return d.first == id; });
}

bool DebugGui::Init(SDL_Window* window, SDL_Renderer* renderer) {
  // Once running, a repeat call answers true and leaves the context alone; before that, a null
  // window or renderer answers false.
  if (G().initialised || window == nullptr || renderer == nullptr) return G().initialised;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // debug windows start where the code puts them, every run
  ApplyStyle();
  if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
    ImGui::DestroyContext();
    return false;
  }
  G().initialised = true;
  return true;
}

void DebugGui::Shutdown() {
  if (!G().initialised) return;
  if (G().frameOpen) ImGui::EndFrame();
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  G().initialised = false;
  G().frameOpen = false;
}

bool DebugGui::ProcessEvent(const SDL_Event& event) {
  if (!G().initialised) return false;
  // ImGui gets the event whatever the answer is; the result only tells the caller whether to keep
  // it from the game.
  ImGui_ImplSDL2_ProcessEvent(&event);
  ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DebugGui::NewFrame(float deltaSeconds) {
  if (!G().initialised) return;
  // A frame that was opened but not rendered is closed here, because ImGui does not accept a
  // second NewFrame without an end in between.
  if (G().frameOpen) ImGui::EndFrame();
  ImGui_ImplSDLRenderer_NewFrame();
  // The backend sets DeltaTime from its own clock, so the override below has to come after this
  // call.
  ImGui_ImplSDL2_NewFrame();
  // The loop's own step, so headless runs animate ImGui as deterministically as the game.
  if (deltaSeconds > 0) ImGui::GetIO().DeltaTime = deltaSeconds;
  ImGui::NewFrame();
  G().frameOpen = true;
}

void DebugGui::Render() {
  if (!G().initialised || !G().frameOpen) return;
  // Changes made while drawing take effect in the next frame: a drawer added now is not called
  // yet, and one removed by another drawer may still run once more.
  auto drawers = G().drawers;  // a drawer may remove itself
  for (auto& [id, draw] : drawers) draw();
  // This also ends the frame, so no EndFrame is needed, and Available() stays true while the
  // drawers run.
  ImGui::Render();
  G().frameOpen = false;
  ImDrawData* data = ImGui::GetDrawData();
  // Drawn past the passes: whatever keeps its pixels on the output must paint them again.
  if (auto* context = RenderContext::Current();
      context != nullptr && data != nullptr && data->TotalVtxCount > 0)
    context->NoteDrawnOutside();
  ImGui_ImplSDLRenderer_RenderDrawData(data);
}

}  // namespace engine
