// Bad tutorial content is named by the content check (tutorial and step), and the shipped
// tutorials pass it.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "game/ContentCheck.h"
#include "game/GameComponents.h"
#include "game/tutorial/TutorialContentCheck.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/tutorial/lessons/LessonTutorial.h"
#include "support/TestWorld.h"

namespace {

// Both texts must occur in the same problem. A tutorial named in one message and the reason given
// in another does not count.
bool Names(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
  for (const auto& p : problems)
    if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  return all;
}

TEST(TutorialContent, EachBrokenAssetIsNamedByItsTutorialAndStep) {
  struct Case {
    const char* what;
    // Just the array of tutorials; the loop wraps it in an object under the "Tutorials" key before
    // reading.
    const char* json;
    // Where the problem lies. Steps count from 0, so the second entry of the first case is
    // reported as step 1.
    const char* tutorial;
    const char* detail;
  } cases[] = {
      {"unknown trigger",
       R"([{"Id": "Intro", "UnlockConditions": [], "Steps": [{"TriggerType": 10, "Name": ""},
           {"TriggerType": 99, "Name": "x"}]}])",
       "tutorial \"Intro\", step 1", "unknown trigger 99"},
      {"missing prerequisite",
       R"([{"Id": "Intro", "UnlockConditions": ["Nowhere"], "Steps": [{"TriggerType": 10, "Name": ""}]}])",
       "tutorial \"Intro\"", "\"Nowhere\" is not a tutorial"},
      {"cycle",
       R"([{"Id": "Intro", "UnlockConditions": ["Next"], "Steps": [{"TriggerType": 10, "Name": ""}]},
           {"Id": "Next", "UnlockConditions": ["Intro"], "Steps": [{"TriggerType": 10, "Name": ""}]}])",
       "tutorial \"Intro\"", "waits on itself (Intro -> Next -> Intro)"},
      {"self",
       R"([{"Id": "Loop", "UnlockConditions": ["Loop"], "Steps": [{"TriggerType": 10, "Name": ""}]}])",
       "tutorial \"Loop\"", "waits on itself"},
      {"no steps", R"([{"Id": "Intro", "UnlockConditions": [], "Steps": []}])",
       "tutorial \"Intro\"", "needs at least one step"},
      {"twice",
       R"([{"Id": "Intro", "UnlockConditions": [], "Steps": [{"TriggerType": 10, "Name": ""}]},
           {"Id": "Intro", "UnlockConditions": [], "Steps": [{"TriggerType": 10, "Name": ""}]}])",
       "tutorial \"Intro\"", "used twice"},
  };
  for (const auto& c : cases) {
    FENK::TutorialsDb db;
    engine::JsonReader reader(engine::ReadMode::Strict);
    auto json = engine::Json::parse(std::string("{\"Tutorials\": ") + c.json + "}");
    // Broken content must still be readable: trigger 99 or a cycle has to get through the strict
    // reader, because Problems is what reports it. A failed read ends the whole test, not just
    // this case.
    ASSERT_TRUE(reader.Read(json, db, "")) << c.what << ": " << reader.Error();
    auto problems = db.Problems();
    EXPECT_TRUE(Names(problems, c.tutorial, c.detail)) << c.what << ":\n" << Joined(problems);
    std::string first;
    // Validate must refuse whatever Problems lists; the text it writes to first is not checked.
    EXPECT_FALSE(db.Validate(first)) << c.what;
  }
}

// A tutorial class whose steps do not fit its record.
class Mismatched : public FENK::Tutorial::LessonTutorial {
 public:
  // Gives two lessons under the Id the record below uses, so that lessons and record can be
  // compared step by step.
  Mismatched() {
    Id = "Mismatched";
    // Step 1 taps nothing it could find; step 0 asks for a tap to continue, so step 1 must
    // begin on the continue trigger.
    _lessons = {Explain("str_ok"), Point("str_ok", {})};
  }
};

TEST(TutorialContent, AStepWithoutATargetOrAWrongFollowUpIsNamed) {
  Mismatched tutorial;
  // Step 1 begins on WindowShown, although the lesson at step 0 ends with a tap to continue. The
  // empty target of the second lesson is a separate problem at the same step.
  FENK::TutorialsDb::TutorialData record{
      "Mismatched",
      {},
      {{VARN::Trigger::TutorialChangeState, ""}, {VARN::Trigger::WindowShown, "W"}}};
  auto problems = tutorial.CheckRecord(record);
  EXPECT_TRUE(Names(problems, "step 1", "no target")) << Joined(problems);
  // The continue trigger carries the tutorial's Id and the index of the step it leads to, hence
  // "Mismatched.1" for the move from step 0 to step 1.
  EXPECT_TRUE(Names(problems, "step 1", "TutorialChangeState \"Mismatched.1\""))
      << Joined(problems);
  // Leaves one step in the record against two lessons, which makes the counts themselves disagree.
  record.Steps.pop_back();
  EXPECT_TRUE(Names(tutorial.CheckRecord(record), "has 1 steps", "teaches 2"));
}

TEST(TutorialContent, TheShippedTutorialsHaveTheirClassesAndPassTheCheck) {
  TestWorld world;
  RegisterGameComponents();
  // The databases are shared by the whole process, so content read by an earlier test is dropped
  // before the check.
  FENK::Databases::Reset();
  auto problems = FENK::Tutorial::TutorialContentCheck::Problems();
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  // An empty list would also produce no problems, so this makes sure the check above had tutorials
  // to look at.
  EXPECT_FALSE(FENK::Databases::Tutorials().Tutorials.empty());

  // A record the game has no class for stops the start, naming it.
  tutorial_test::ProvideTutorials(
      R"({"Tutorials": [{"Id": "Ghost", "UnlockConditions": [], "Steps": [{"TriggerType": 10, "Name": ""}]}]})");
  problems = FENK::Tutorial::TutorialContentCheck::Problems();
  EXPECT_TRUE(Names(problems, "tutorial \"Ghost\"", "MyGame.Tutorial.UI.Ghost"))
      << Joined(problems);
  // Ghost was served through the same shared resources, so it is removed here or later tests would
  // read it in place of the shipped tutorials.
  engine::Resources::Clear();
  FENK::Databases::Reset();
}

}  // namespace
