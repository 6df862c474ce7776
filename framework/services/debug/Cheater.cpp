/*
 * Draws the cheat window through one ImGui drawer that is registered while the component is
 * enabled; its buttons act on the engine's time scale, the core's saving switch, the string
 * service and the root's restart. Extra rows come from a static table of callbacks shared by all
 * panels, so they outlive any one panel and the next one shows them too. The engine, core and
 * services are looked up at each use, because any of them may be null.
 */
#include "framework/services/debug/Cheater.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/gui/DebugGui.h"
#include "framework/core/net/NetworkManager.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/strings/LocaleSettings.h"
#include "framework/services/strings/StringsController.h"

namespace VARN {
namespace {

// Built on first use, so sections can be added at any point of start-up; the map's order by id
// draws rows in the order they were added.
std::map<int, std::function<void()>>& Sections() {
  static std::map<int, std::function<void()>> sections;
  return sections;
}

}  // namespace

int Cheater::AddSection(std::function<void()> drawer) {
  static int next = 1;
  Sections()[next] = std::move(drawer);
  return next++;
}

void Cheater::RemoveSection(int id) { Sections().erase(id); }

void Cheater::OnEnable() { _drawer = engine::DebugGui::AddDrawer([this] { Draw(); }); }

void Cheater::OnDisable() {
  // The drawer captures `this`, so it has to go before the object does. The reset to -1 lets the
  // destructor call this again without removing twice.
  if (_drawer >= 0) engine::DebugGui::RemoveDrawer(_drawer);
  _drawer = -1;
}

float Cheater::ClampTimeScale(float v) { return std::clamp(v, 0.2f, 3.0f); }

// Cuts the result to tenths, then clamps it: from 2.9 a step up passes 3 and is held at 3.0.
void Cheater::SetSpeedUp() {
  if (auto* engine = engine::Engine::Current())
    engine->SetTimeScale(ClampTimeScale(std::floor((engine->TimeScale() + 0.3f) * 10) / 10));
}

void Cheater::SetSpeedDown() {
  if (auto* engine = engine::Engine::Current())
    engine->SetTimeScale(ClampTimeScale(std::floor((engine->TimeScale() - 0.3f) * 10) / 10));
}

void Cheater::SetSpeedNormal() {
  if (auto* engine = engine::Engine::Current()) engine->SetTimeScale(1);
}

void Cheater::ResetSave() {
  // Through the root's restart: the store is wiped only once the loader scene has loaded.
  if (Varn::Instance != nullptr) Varn::Instance->RestartGame(true);
}

std::string Cheater::SaveButtonLabel() {
  VarnCore* core = Varn::Core();
  return core != nullptr && core->IsEnablePreservation() ? "Save\ndisabled" : "Save\nenabled";
}

void Cheater::SetSettingSave() {
  VarnCore* core = Varn::Core();
  if (core == nullptr) return;
  if (core->IsEnablePreservation())
    core->DisablePreservation();
  else
    core->EnablePreservation();
}

void Cheater::ChangeLocale(const std::string& language) {
  VarnService* service = Varn::Service();
  if (service == nullptr || service->Strings == nullptr) return;
  service->Strings->ChangeLanguage(language);
  if (VarnCore* core = Varn::Core()) core->Save(true, false);
}

void Cheater::Draw() {
  ImGuiIO& io = ImGui::GetIO();
  // The pivot {1, 0} places the window's top right corner: on a 1920 pixel wide display it sits at
  // x = 1910. It is set once, so the window can be dragged afterwards.
  ImGui::SetNextWindowPos({io.DisplaySize.x - 10, 60}, ImGuiCond_Once, {1, 0});
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (!ImGui::Begin("Cheats", nullptr,
                    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
    // ImGui needs End for every Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
    return;
  }
  VarnCore* core = Varn::Core();
  const bool online = core != nullptr && core->Net != nullptr && core->Net->IsOnline();
  ImGui::TextColored(online ? ImVec4(0.2f, 0.85f, 0.3f, 1) : ImVec4(0.95f, 0.25f, 0.25f, 1),
                     online ? "online" : "offline");
  ImGui::SameLine();
  if (ImGui::SmallButton(IsShow ? "Hide" : "Show")) ShowElements();
  if (IsShow) {
    // A section must not remove itself from inside its drawer: erasing the current entry would
    // invalidate this loop's iterator.
    for (auto& [id, section] : Sections()) section();
    ImGui::Separator();
    float scale = engine::Engine::Current() ? engine::Engine::Current()->TimeScale() : 1;
    ImGui::Text("Pace x%.1f", scale);
    ImGui::SameLine();
    if (ImGui::Button("-")) SetSpeedDown();
    ImGui::SameLine();
    if (ImGui::Button("1x")) SetSpeedNormal();
    ImGui::SameLine();
    if (ImGui::Button("+")) SetSpeedUp();
    if (ImGui::Button(SaveButtonLabel().c_str())) SetSettingSave();
    ImGui::SameLine();
    if (ImGui::Button("Reset\nsave")) ResetSave();
    ImGui::SameLine();
    if (ImGui::Button("Locales")) ShowLocales();
    if (IsShowLocales) {
      for (const auto& locale : LocaleSettings::Load().Locales()) {
        if (ImGui::Button(locale.c_str())) ChangeLocale(locale);
        ImGui::SameLine();
      }
      // Ends the row that the last SameLine left open.
      ImGui::NewLine();
    }
  }
  ImGui::End();
}

}  // namespace VARN
