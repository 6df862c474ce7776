#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "framework/core/helpers/AnimStopAction.h"
#include "framework/core/helpers/Check.h"

namespace {

struct LogCapture {
  LogCapture() {
    engine::Log::SetEchoToStderr(false);
    id = engine::Log::AddCallback([this](engine::LogType type, const std::string& text) {
      if (type == engine::LogType::Error) errors.push_back(text);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveCallback(id);
    engine::Log::SetEchoToStderr(true);
  }
  int id;
  std::vector<std::string> errors;
};

TEST(CheckTest, FailedChecksLogOneFormattedLineAndLetTheCallerGoOn) {
  LogCapture log;
  int value = 0;
  EXPECT_TRUE(VARN::Check::IsNotNull(&value, "unused"));
  EXPECT_FALSE(VARN::Check::IsNotNull(nullptr, "Windows Settings is not loaded"));
  EXPECT_FALSE(VARN::Check::IsNull(&value, "{0} should be empty", {"slot"}));
  EXPECT_FALSE(VARN::Check::IsTrue(false, "{0} of {1} {2}", {"a", "b"}));
  EXPECT_FALSE(VARN::Check::IsFalse(true, "flag {x} {}"));
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{"Windows Settings is not loaded", "slot should be empty",
                                      "a of b {2}", "flag {x} {}"}));
}

TEST(CheckTest, AnimationMarksReachTheirListeners) {
  VARN::AnimStopAction action;
  action.CompleteAnim();  // nobody listens: nothing happens
  int completes = 0, third = 0;
  static int tagA, tagB;
  action.OnComplete.Add(engine::Delegate<>::Make(&completes, &tagA, [&] { ++completes; }));
  action.OnAction3.Add(engine::Delegate<>::Make(&third, &tagB, [&] { ++third; }));
  action.CompleteAnim();
  action.Action3();
  action.Action1();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(third, 1);
}

}  // namespace

#include "engine/platform/Application.h"
#include "framework/core/helpers/VARNUtilities.h"

namespace {

TEST(ScreenShapeTest, PortraitAndLandscapeFollowTheScreen) {
  struct Case {
    glm::ivec2 size;
    bool portrait, landscape;
  };
  for (const Case& c : {Case{{540, 960}, true, false}, Case{{1920, 1080}, false, true},
                        Case{{800, 800}, false, false}}) {
    engine::Application::SetScreenSize(c.size);
    EXPECT_EQ(VARN::VARNUtilities::GetGameSize(), glm::vec2(c.size));
    EXPECT_EQ(VARN::VARNUtilities::IsPortrait(), c.portrait);
    EXPECT_EQ(VARN::VARNUtilities::IsLandscape(), c.landscape);
  }
  engine::Application::SetScreenSize({540, 960});
}

}  // namespace
