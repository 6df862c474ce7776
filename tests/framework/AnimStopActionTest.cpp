#include <gtest/gtest.h>

#include "engine/anim/Operations.h"
#include "engine/core/Engine.h"
#include "framework/core/helpers/AnimStopAction.h"
#include "framework/core/root/FrameworkComponents.h"

namespace {

// Clip events call operations by name on the animated node: each mark reaches its own relay.
TEST(AnimStopAction, EveryMarkOfAClipReachesItsEvent) {
  VARN::RegisterFrameworkComponents();
  engine::Engine engine;
  engine::Node* node = engine.ActiveScene().CreateNode("Animated");
  auto* relay = node->AddComponent<VARN::AnimStopAction>();
  std::vector<std::string> heard;
  static int tags[6];
  const std::pair<const char*, engine::Event<>*> marks[] = {
      {"CompleteAnim", &relay->OnComplete}, {"Action1", &relay->OnAction1},
      {"Action2", &relay->OnAction2},       {"Action3", &relay->OnAction3},
      {"Action4", &relay->OnAction4},       {"Action5", &relay->OnAction5}};
  for (size_t i = 0; i < 6; ++i) {
    std::string name = marks[i].first;
    marks[i].second->Add(
        engine::Delegate<>::Make(&heard, &tags[i], [&heard, name] { heard.push_back(name); }));
  }
  for (const auto& [name, event] : marks) EXPECT_EQ(engine::Operations::Invoke(*node, name), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"CompleteAnim", "Action1", "Action2", "Action3",
                                             "Action4", "Action5"}));
}

}  // namespace
