/*
 * Lets the cheat panel choose how purchases in the sandbox store end; with any other store active,
 * Draw shows nothing and SetOutcome returns false.
 */
#include "game/ui/debug/StoreCheats.h"

#include <imgui.h>

#include "engine/log/Log.h"
#include "engine/platform/SandboxStore.h"
#include "framework/services/debug/Cheater.h"

namespace FENK {
namespace {

// The pointer cast yields null when the current store is of another type. It is looked up on each
// use, so a changed store is noticed.
engine::SandboxStore* Sandbox() {
  return dynamic_cast<engine::SandboxStore*>(&engine::StorePurchasing::Current());
}

}  // namespace

bool StoreCheats::SetOutcome(const std::string& outcome) {
  engine::SandboxStore* store = Sandbox();
  auto parsed = engine::SandboxStore::ParseOutcome(outcome);
  // An unknown name or a missing sandbox leaves the previous outcome in place.
  if (store == nullptr || !parsed) return false;
  store->SetOutcome(*parsed);
  engine::Log::Info("sandbox store: the next purchases end in " + outcome);
  return true;
}

void StoreCheats::OnEnable() {
  _section = VARN::Cheater::AddSection([this] { Draw(); });
}

void StoreCheats::OnDisable() {
  if (_section >= 0) VARN::Cheater::RemoveSection(_section);
  _section = -1;
}

void StoreCheats::Draw() {
  engine::SandboxStore* store = Sandbox();
  if (store == nullptr) return;
  ImGui::TextUnformatted("Store:");
  struct Choice {
    const char* label;
    const char* name;
    engine::SandboxStore::Outcome outcome;
  } choices[] = {{"success", "success", engine::SandboxStore::Outcome::Success},
                 {"fail", "fail", engine::SandboxStore::Outcome::Fail},
                 {"cancel", "cancel", engine::SandboxStore::Outcome::Cancel}};
  for (const auto& choice : choices) {
    ImGui::SameLine();
    // The selection is read from the store, so an outcome set elsewhere shows up too. A click goes
    // through SetOutcome by name, so each name must be one ParseOutcome accepts.
    if (ImGui::RadioButton(choice.label, store->GetOutcome() == choice.outcome))
      SetOutcome(choice.name);
  }
}

}  // namespace FENK
