/*
 * Builds a small world in which window requests can be made, played forward frame by frame and
 * checked. SetUp provides templates and a container as in-memory resources, starts recording
 * triggers and log lines, and runs one frame so that the manager is ready before the test body. A
 * test then calls the manager, advances time with Settle and compares the recorded strings with
 * the expected ones. TearDown removes the global registrations and resources, which would
 * otherwise reach into the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/windows/ContainerWindows.h"
#include "framework/windows/ObjectsManager.h"
#include "framework/windows/WindowsComponents.h"
#include "framework/windows/WindowsManager.h"
#include "support/TestWorld.h"

// A scene with the window hubs and a container of small test windows:
//   "Hide" and "Blackout" pop in and out (ScaleXY) and are covered by hiding or by dimming;
//   "Still" has no animation; "Sticky" can neither be escaped nor dismissed from outside;
//   "NoBase" is a template without a BaseWindow, "Missing" names a template that does not exist.
// Each test window has a submit and a cancel button.
class WindowsFixture : public ::testing::Test {
 protected:
  // The two integers go straight into the serialized fields. As SetUp uses them, animation 1 is
  // the pop and 0 is none; overlap 0 hides the window when another covers it and 1 leaves it
  // dimmed.
  static engine::Json WindowTemplate(int animation, int overlap, bool canEscape = true,
                                     bool canClickBlackout = true) {
    // The marker component is the only thing besides name and place that tells the two buttons
    // apart. Centres 300 apart with a width of 200 leave a gap of 100 between them.
    auto button = [](const char* name, const char* marker, float x) {
      return engine::Json{
          {"name", name},
          {"components",
           {{{"type", "RectTransform"},
             {"fields", {{"anchoredPosition", {x, -200}}, {"sizeDelta", {200, 100}}}}},
            {{"type", "Image"}},
            {{"type", "Button"}},
            {{"type", marker}}}}};
    };
    return engine::Json{{"name", "Window"},
                        {"components",
                         {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {800, 600}}}}},
                          {{"type", "Image"}},
                          {{"type", "BaseWindow"},
                           {"fields",
                            {{"windowAnimationType", animation},
                             {"overlapWindowType", overlap},
                             {"canEscape", canEscape},
                             {"canClickBlackout", canClickBlackout}}}}}},
                        {"children",
                         {button("Submit", "SubmitWindowButton", -150),
                          button("Cancel", "CancelWindowButton", 150)}}};
  }

  void SetUp() override {
    world = std::make_unique<TestWorld>();
    VARN::RegisterWindowsComponents();
    world->engine.AddSystem(&animation);
    world->engine.AddSystem(&ui);
    ui.SetScreenSize(glm::ivec2(1080, 1920));
    // Info lines are left out, so Logged only ever matches more serious messages.
    _logId = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Info) log.push_back(line);
    });
    engine::Resources::ProvideJson("Tests/Windows/Hide", WindowTemplate(1, 0));
    engine::Resources::ProvideJson("Tests/Windows/Blackout", WindowTemplate(1, 1));
    engine::Resources::ProvideJson("Tests/Windows/Still", WindowTemplate(0, 0));
    engine::Resources::ProvideJson("Tests/Windows/Sticky", WindowTemplate(1, 0, false, false));
    engine::Resources::ProvideJson(
        "Tests/Windows/NoBase",
        engine::Json{{"name", "NoBase"}, {"components", {{{"type", "RectTransform"}}}}});
    auto container = std::make_shared<VARN::ContainerWindows>();
    // "Missing" gets an entry here but no template above, so its lookup in the container succeeds
    // and loading the template fails.
    for (const char* name : {"Hide", "Blackout", "Still", "Sticky", "NoBase", "Missing"})
      container->windows.push_back({name, std::string("Tests/Windows/") + name});
    container->windows.push_back({"SystemWindow", "Templates/Windows/SystemWindow"});
    engine::Resources::Provide<VARN::ContainerWindows>(VARN::ContainerWindows::DEFAULT_RESOURCE,
                                                       container);

    tagged = world->engine.ActiveScene().CreateNode("Windows");
    // The tag has to be set before the first step, because the manager places its hubs under the
    // object that carries it.
    tagged->SetTag(VARN::WindowsManager::MANAGER_TAG);
    _triggers = VARN::TriggerHandler::Make(
        this, &_triggers, [this](VARN::Trigger trigger, const VARN::TriggerArgs& args) {
          // Recorded as trigger, colon, first argument, such as "Show:Hide". With no arguments the
          // colon stays, as in "AllClosed:".
          triggers.push_back(Name(trigger) + ":" + (args.empty() ? "" : args[0]));
        });
    VARN::Triggers::Register(VARN::TriggerGroup::View, _triggers);
    manager = dynamic_cast<VARN::WindowsManager*>(VARN::Varn::Service()->Windows);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use manager
    // without a null check; TearDown still runs.
    ASSERT_NE(manager, nullptr);
    world->Step();  // the manager starts and makes the hubs under the tagged object
  }

  void TearDown() override {
    if (HasFailure())
      for (const auto& line : log) std::cerr << "log: " << line << "\n";
    // The handler and the log callback both capture this fixture, so they go before it is
    // destroyed, and before the world's own teardown could add entries.
    VARN::Triggers::Unregister(VARN::TriggerGroup::View, _triggers);
    engine::Log::RemoveCallback(_logId);
    // Members are destroyed in reverse order, which would end the animation and UI systems before
    // the world they were added to. Resetting the world here keeps them alive longer than it.
    world.reset();
    world = nullptr;
    engine::Resources::Clear();
  }

  static std::string Name(VARN::Trigger trigger) {
    switch (trigger) {
      case VARN::Trigger::WindowShow:
        return "Show";
      case VARN::Trigger::WindowShown:
        return "Shown";
      case VARN::Trigger::WindowClosed:
        return "Closed";
      case VARN::Trigger::WindowShowStarted:
        return "ShowStarted";
      case VARN::Trigger::WindowAllClosed:
        return "AllClosed";
      case VARN::Trigger::WindowCloseStarted:
        return "CloseStarted";
      // Other triggers of the View group are still recorded, so an unexpected one breaks the exact
      // list comparisons.
      default:
        return "other";
    }
  }

  // Plays frames until nothing animates or waits any more (a pop takes 0.4 s).
  void Settle(double seconds = 1.0) { world->StepSeconds(seconds); }
  bool Logged(const std::string& part) const {
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  VARN::ObjectsManager* Objects() const { return VARN::ObjectsManager::Current(); }
  // A node that is destroyed but still found in the tree counts as gone. With several nodes of one
  // name, only the one the search returns is looked at.
  engine::Node* Live(const std::string& name) const {
    engine::Node* node = tagged->FindInSubtree(name);
    return node != nullptr && !node->IsDestroyed() ? node : nullptr;
  }
  // Goes through the back button service rather than the manager, so a window closes only if it is
  // really listening there.
  void PressBack() { VARN::Varn::Service()->BackButtonService->Escape(); }
  void TakeTriggers() { triggers.clear(); }

  std::unique_ptr<TestWorld> world;
  engine::AnimationSystem animation;
  engine::UiSystem ui;
  VARN::WindowsManager* manager = nullptr;
  engine::Node* tagged = nullptr;
  std::vector<std::string> triggers;
  std::vector<std::string> log;

 private:
  int _logId = 0;
  VARN::TriggerHandler _triggers;
};
