// The game program: opens the save store, boots the framework and runs the frames.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/fuelhub/AppOptions.h"
#include "app/fuelhub/Boot.h"
#include "app/fuelhub/SaveFolder.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/SandboxStore.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/Varn.h"
#include "framework/core/save/SaveDB.h"
#include "framework/services/debug/DebugTools.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = AppOptions::Parse(argc, argv, exitCode);
  if (!options) return exitCode;

  engine::Resources::SetRoot(FindAssetsDir(argv[0]));
  const SaveFolder saves(options->dataDir);
  // The inspecting options read the folder and change nothing in it.
  if (options->dumpSave) return saves.Dump(std::cout, std::cerr);
  if (options->listBackups) return saves.ListBackups(std::cout, std::cerr);
  if (options->restoreBackup)
    return saves.RestoreBackup(*options->restoreBackup, std::cout, std::cerr);

  std::string message;
  auto store = saves.OpenForPlay(message);
  if (!store) {
    std::cerr << "fuelhub: cannot open the save store in " << options->dataDir << ": " << message
              << "\n";
    return 1;
  }
  if (options->resetSave) {
    store->DeleteAll();
    if (!store->Commit()) return 1;
    engine::Log::Info("save reset in " + options->dataDir.string());
  }
  VARN::SaveDB::SetStore(store.get());

  // The desktop sells through the sandbox store; it keeps unfinished transactions beside the
  // saves, as a phone's store keeps them for the app.
  engine::SandboxStore sandboxStore;
  sandboxStore.SetOutcome(*engine::SandboxStore::ParseOutcome(options->storeOutcome));
  sandboxStore.SetTransactionsFile(options->dataDir / "sandbox-store.json");
  engine::StorePurchasing::SetCurrent(&sandboxStore);

  // Reminders: the plan is kept beside the saves where it can be read, and shown through the
  // desktop's notification service when one runs.
  engine::DesktopNotifier notifier;
  notifier.SetScheduleFile(options->dataDir / "reminders.json");
  if (!options->headless) notifier.EnableDesktopService(engine::Application::ProductName());
  engine::LocalNotifier::SetCurrent(&notifier);

  if (options->debug) {
    if (VARN::DebugTools::Compiled())
      VARN::Config::SetDebugComponentsOverride(true);
    else
      std::cerr << "fuelhub: --debug: this release build has no debug tools\n";
  }
  if (options->safeArea) {
    const auto& inset = *options->safeArea;
    engine::Application::SetSimulatedSafeInsets({inset[0], inset[1], inset[2], inset[3]});
  }
  if (options->headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A run without a screen must not start a browser; the link it would open is logged.
    engine::Application::SetUrlOpener([](const std::string& url) {
      engine::Log::Info("Opening link " + url);
      return true;
    });
  }

  int code = 0;
  {
    engine::Engine engine;
    engine::AnimationSystem animation;
    engine::UiSystem ui;
    engine.AddSystem(&animation);
    engine.AddSystem(&ui);
    RegisterAllComponents();
    engine.SetTimeScale(options->timeScale);
    if (!StartGame(engine, options->scene)) {
      VARN::SaveDB::SetStore(nullptr);
      engine::StorePurchasing::SetCurrent(nullptr);
      engine::LocalNotifier::SetCurrent(nullptr);
      return 1;
    }
    engine::LoopOptions loop;
    loop.headless = options->headless;
    loop.seconds = options->seconds;
    loop.width = options->width;
    loop.height = options->height;
    loop.screenshot = options->screenshot;
    loop.script = options->script;
    loop.clockStart = options->clock;
    loop.benchFrames = options->benchFrames;
    loop.requestExit = [] { VARN::Varn::ExitGame(); };
    code = engine::RunLoop(engine, loop);
    VARN::Varn::Shutdown();
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&animation);
  }
  VARN::SaveDB::SetStore(nullptr);
  engine::StorePurchasing::SetCurrent(nullptr);
  engine::LocalNotifier::SetCurrent(nullptr);
  // A final save that failed is retried here and, failing that, kept in the recovery file: the
  // exit code says it was not saved where it belongs.
  const int saved = saves.Finish(*store, std::cerr);
  return saved != 0 ? saved : code;
}
