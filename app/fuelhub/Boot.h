#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/PreferencesStore.h"

// The assets folder beside the program, else the one of the source tree it was built from.
std::filesystem::path FindAssetsDir(const char* argv0);
// Enters the component types of every layer in the registry.
void RegisterAllComponents();
// Builds the framework root and opens the loader scene, or `scene` when given through the
// development loader. False (logged) when the scene does not exist.
bool StartGame(engine::Engine& engine, const std::string& scene);
