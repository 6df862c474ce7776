#include "framework/core/save/SaveDB.h"

namespace VARN {
namespace {
engine::PreferencesStore* g_store = nullptr;
bool g_saveEnabled = true;
}  // namespace

void SaveDB::SetStore(engine::PreferencesStore* store) { g_store = store; }
engine::PreferencesStore* SaveDB::Store() { return g_store; }
bool SaveDB::SaveEnabled() { return g_saveEnabled; }
void SaveDB::SetSaveEnabled(bool enabled) { g_saveEnabled = enabled; }

bool SaveDB::WriteToDB() { return g_store != nullptr && g_store->Commit(); }

void SaveDB::SetAside(const std::string& componentName, const std::string& text,
                      const std::string& why) {
  engine::Log::Warning("saved record \"" + componentName + "\" is unreadable (" + why +
                       "); starting from its default record, the old text is kept under \"" +
                       componentName + ".corrupt\"");
  if (g_store != nullptr) g_store->SetString(componentName + ".corrupt", text);
}

}  // namespace VARN
