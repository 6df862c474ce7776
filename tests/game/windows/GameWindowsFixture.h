#pragma once
// The game windows as the windows manager opens them from the shipped templates, over the
// economy's small test content, on a 540x960 screen.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/windows/WindowsComponents.h"
#include "framework/windows/WindowsManager.h"
#include "game/EconomyFixture.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/milestones/MilestonesDb.h"
#include "game/hub/HubFixture.h"
#include "game/windows/GameWindows.h"
#include "support/TestWorld.h"

namespace windows_test {

// The well pays a milestone at income level 10: 7 coins and 2 cards of its manager.
inline const char* const MILESTONES = R"({"Milestones": [
  {"ObjectId": "well", "Level": 10, "Coins": 7, "Cards": [{"ManagerId": "well_manager", "Count": 2}]},
  {"ObjectId": "shop", "Level": 3, "Coins": 0, "Cards": [{"ManagerId": "tanker_manager", "Count": 1},
                                                      {"ManagerId": "well_manager", "Count": 1}]}
]})";

class GameWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _logId = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Info) log.push_back(line);
    });
    Boot(std::make_unique<TestWorld>());
  }

  void TearDown() override {
    if (HasFailure())
      for (const auto& line : log) std::cerr << "log: " << line << "\n";
    engine::Log::RemoveCallback(_logId);
    ShutDown();
  }

  // The game killed and started again on what the store had committed (after a save when
  // `saveFirst`), `secondsLater`.
  void Restart(bool saveFirst, double secondsLater = 1) {
    if (saveFirst) VARN::Varn::Core()->Save(true, false);
    const std::map<std::string, std::string> disk = world->store.CommittedSnapshot();
    StartOn(disk, secondsLater);
  }
  // A new start on `disk`, as if an earlier session had committed it.
  void StartOn(const std::map<std::string, std::string>& disk, double secondsLater = 1) {
    const int64_t ticks =
        world->clock.NowTicks() +
        static_cast<int64_t>(secondsLater *
                             static_cast<double>(engine::WallClock::TICKS_PER_SECOND));
    ShutDown();
    Boot(std::make_unique<TestWorld>(disk, ticks));
  }

  VARN::WindowsManager* Manager() const {
    return dynamic_cast<VARN::WindowsManager*>(VARN::Varn::Service()->Windows);
  }
  void PressBackKey() {
    VARN::Varn::Service()->BackButtonService->Escape();
    Settle();
  }
  // Plays frames until a pop-in or pop-out has finished (a pop takes 0.4 s).
  void Settle(double seconds = 1.0) { world->StepSeconds(seconds); }

  // The open window of that type on top of the stack, or null.
  template <class T>
  T* Open() const {
    for (auto* node : Windows())
      if (auto* window = node->GetComponent<T>(); window != nullptr && window->IsInitialize)
        return window;
    return nullptr;
  }
  std::vector<engine::Node*> Windows() const {
    std::vector<engine::Node*> out;
    std::vector<engine::Node*> stack{tagged};
    while (!stack.empty()) {
      engine::Node* n = stack.back();
      stack.pop_back();
      if (n->IsDestroyed()) continue;
      if (n->GetComponent<VARN::BaseWindow>() != nullptr && n->IsActiveInHierarchy())
        out.push_back(n);
      for (const auto& child : n->Children()) stack.push_back(child.get());
    }
    return out;
  }

  static engine::Node* At(engine::Component* window, const std::string& path) {
    engine::Node* node = window->GetNode()->Find(path);
    EXPECT_NE(node, nullptr) << "no node " << path;
    return node;
  }
  static std::string Text(engine::Component* window, const std::string& path) {
    engine::Node* node = At(window, path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }
  static bool Shown(engine::Component* window, const std::string& path) {
    engine::Node* node = At(window, path);
    return node != nullptr && node->IsActiveInHierarchy();
  }
  static engine::Button* ButtonAt(engine::Component* window, const std::string& path) {
    engine::Node* node = At(window, path);
    return node ? node->GetComponent<engine::Button>() : nullptr;
  }
  // The button looks and acts payable: the green back and a usable button.
  static bool LooksPayable(engine::Component* window, const std::string& path) {
    engine::Node* node = At(window, path);
    if (node == nullptr) return false;
    auto* image = node->GetComponent<engine::Image>();
    auto* button = node->GetComponent<engine::Button>();
    return image != nullptr && image->sprite == "Sprites/UI/Button" && button != nullptr &&
           button->interactable;
  }

  FENK::IncomeObjectsModel& Objects() { return hub->incomeObjects->MutableModel(); }
  // Buys income levels of `id` until it stands at `level`, with money given for them.
  void RaiseTo(const std::string& id, int level) {
    while (Objects().GetStateLight(id).Level < level) {
      hub->GiveMoney(1'000'000'000);
      ASSERT_TRUE(hub->incomeObjects->Upgrade(id)) << id;
    }
  }
  int32_t Coins() const { return hub->player->Model().Coins(); }

  std::unique_ptr<TestWorld> world;
  std::unique_ptr<engine::UiSystem> ui;
  std::unique_ptr<economy_test::TestContent> content;
  std::unique_ptr<economy_test::Hub> hub;
  engine::Node* tagged = nullptr;
  std::vector<std::string> log;

 private:
  void Boot(std::unique_ptr<TestWorld> started) {
    world = std::move(started);
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    ui = std::make_unique<engine::UiSystem>();
    world->engine.AddSystem(ui.get());
    ui->SetScreenSize(glm::ivec2(540, 960));
    content = std::make_unique<economy_test::TestContent>();
    engine::Resources::Provide<FENK::MilestonesDb>(
        FENK::MilestonesDb::RESOURCE_PATH, economy_test::Parse<FENK::MilestonesDb>(MILESTONES));
    tagged = world->engine.ActiveScene().CreateNode("Windows");
    tagged->SetTag(VARN::WindowsManager::MANAGER_TAG);
    hub = std::make_unique<economy_test::Hub>(*world);
    world->Step(2);
  }
  void ShutDown() {
    hub.reset();
    if (world) world->engine.RemoveSystem(ui.get());
    world.reset();
    ui.reset();
    content.reset();
  }

  int _logId = 0;
};

}  // namespace windows_test
