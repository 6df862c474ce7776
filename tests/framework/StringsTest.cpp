/*
 * Checks how texts are chosen by key and locale, how placeholders are filled and how labels follow
 * a change of language. The controller tests mostly swap in a small table, so that their results
 * do not depend on the game's own texts. A lookup that finds no text returns the key itself, and
 * one whose formatting fails returns the text unformatted; each logs one warning per key. The
 * table tests at the end need no world and run the same consistency check on the game's table and
 * on small tables with one fault each.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/serialize/Json.h"
#include "engine/ui/Text.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/strings/CompositeFormat.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/services/strings/LocaleSettings.h"
#include "framework/services/strings/StringsController.h"
#include "framework/services/strings/StringsDb.h"
#include "support/TestWorld.h"
#include "tests/framework/LogLines.h"

namespace {

using engine::SystemLanguage;

// Reads strictly and reports a parse error as a test failure, but still returns the table, so the
// calling test runs on.
std::shared_ptr<VARN::StringsDb> Table(const char* json) {
  auto db = std::make_shared<VARN::StringsDb>();
  std::string error;
  EXPECT_TRUE(engine::FromJsonText(json, *db, engine::ReadMode::Strict, &error)) << error;
  return db;
}

// A small table instead of the game's, and the device's languages set by the test.
class Strings : public ::testing::Test {
 protected:
  // Fixes the device language to English, so the results do not depend on the machine that runs
  // the tests.
  void SetUp() override { engine::SetPreferredLanguagesOverride({SystemLanguage::English}); }
  // After the world is built: building it points the resources at the repository afresh.
  static void UseTable() {
    // Each entry serves one case: a plain text, one placeholder, two placeholders in reverse
    // order, a brace that is never closed, a text without German, and a text that is present but
    // empty.
    engine::Resources::Provide<VARN::StringsDb>(VARN::StringsDb::RESOURCE_PATH, Table(R"({
      "Strings": [
        {"Id": "str_hello", "Items": [{"LocaleKey": "en", "Value": "Hello"},
                                      {"LocaleKey": "de", "Value": "Hallo"}]},
        {"Id": "str_lead", "Items": [{"LocaleKey": "en", "Value": "{0} coins"},
                                     {"LocaleKey": "de", "Value": "{0} Münzen"}]},
        {"Id": "str_two", "Items": [{"LocaleKey": "en", "Value": "{1} of {0}"},
                                    {"LocaleKey": "de", "Value": "{1} von {0}"}]},
        {"Id": "str_broken", "Items": [{"LocaleKey": "en", "Value": "Oops {0"},
                                       {"LocaleKey": "de", "Value": "Hoppla {0"}]},
        {"Id": "str_english_only", "Items": [{"LocaleKey": "en", "Value": "Only here"}]},
        {"Id": "str_empty", "Items": [{"LocaleKey": "en", "Value": ""},
                                      {"LocaleKey": "de", "Value": ""}]}
      ]})"));
  }
  // The language override and the provided table are global and would otherwise carry over into
  // later tests.
  void TearDown() override {
    engine::ClearPreferredLanguagesOverride();
    engine::Resources::Clear();
  }
  static VARN::StringsController& S() { return *VARN::Varn::Service()->Strings; }
};

TEST_F(Strings, FirstStartPicksTheFirstListedDeviceLanguageAndKeepsItAfterwards) {
  struct Case {
    std::vector<SystemLanguage> device;
    const char* locale;
  };
  // French has no locale here, so the second case passes over it and takes German, which is listed
  // ahead of English. With no match, or no device language at all, the result is "en".
  const Case cases[] = {
      {{SystemLanguage::German}, "de"},
      {{SystemLanguage::French, SystemLanguage::German, SystemLanguage::English}, "de"},
      {{SystemLanguage::French}, "en"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    // Has to be set before the world is built, because the first start chooses the locale.
    engine::SetPreferredLanguagesOverride(c.device);
    std::map<std::string, std::string> committed;
    {
      TestWorld world;
      EXPECT_EQ(S().CurrentLocale(), c.locale);
      VARN::Varn::Core()->Save(true, true);
      committed = world.store.CommittedSnapshot();
    }
    // The device changes its language later: the saved choice stays.
    engine::SetPreferredLanguagesOverride({SystemLanguage::French});
    // French alone would give "en", so in the German cases a "de" here can only come from the
    // saved choice.
    TestWorld later(committed, TestWorld::START_TICKS);
    EXPECT_EQ(S().CurrentLocale(), c.locale);
  }
}

TEST_F(Strings, ASavedEmptyLocaleIsReplacedByTheDeviceLanguage) {
  engine::SetPreferredLanguagesOverride({SystemLanguage::German});
  // The saved record exists but its locale is empty, which must be treated like a first start and
  // not as a choice already made.
  TestWorld world({{"strings", R"({"CurrentLocale": ""})"}}, TestWorld::START_TICKS);
  UseTable();
  EXPECT_EQ(S().CurrentLocale(), "de");
  EXPECT_EQ(S().Get("str_hello"), "Hallo");
}

TEST_F(Strings, AMissingTextShowsItsKeyAndWarnsOncePerKey) {
  TestWorld world;
  UseTable();
  LogLines log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(S().Get("str_nowhere"), "str_nowhere");
    EXPECT_EQ(S().Get("str_empty"), "str_empty") << "an empty text counts as missing";
  }
  S().ChangeLanguage("de");
  // There is an English text for this key, but the lookup does not fall back to it: in "de" the
  // key itself is shown.
  EXPECT_EQ(S().Get("str_english_only"), "str_english_only");
  EXPECT_EQ(S().Get("str_english_only"), "str_english_only");
  // Three lookups of the same key leave one line in the log.
  EXPECT_EQ(log.Count("No text with key str_nowhere in locale en"), 1);
  EXPECT_EQ(log.Count("No text with key str_empty in locale en"), 1);
  EXPECT_EQ(log.Count("No text with key str_english_only in locale de"), 1);
}

TEST_F(Strings, FormattingWithArgumentsWithoutAndWithNothing) {
  TestWorld world;
  UseTable();
  LogLines log;
  EXPECT_EQ(S().Get("str_lead"), "{0} coins") << "unformatted";
  // A null argument stands for one empty string, so "{0} coins" becomes " coins". The empty vector
  // on the next line means no arguments and leaves the placeholder as it is.
  EXPECT_EQ(S().Get("str_lead", nullptr), " coins") << "one empty argument";
  EXPECT_EQ(S().Get("str_lead", std::vector<std::string>{}), "{0} coins");
  EXPECT_EQ(S().Get("str_lead", {"12,5K"}), "12,5K coins");
  // Arguments are picked by index, not by order of appearance: {1} is "3" and {0} is "10".
  EXPECT_EQ(S().Get("str_two", {"10", "3"}), "3 of 10");
  // Broken texts and missing arguments show the text as it stands, never throw.
  EXPECT_EQ(S().Get("str_broken", {"x"}), "Oops {0");
  // {1} needs a second argument. With only one given the whole text stays unformatted, rather than
  // being filled in part.
  EXPECT_EQ(S().Get("str_two", {"10"}), "{1} of {0}");
  EXPECT_EQ(S().Get("str_two", nullptr), "{1} of {0}");
  EXPECT_EQ(log.Count("str_broken"), 1);
  // Two lookups of this key failed above.
  EXPECT_EQ(log.Count("str_two"), 1) << "one warning per key";
}

TEST(CompositeFormat, PlaceholdersEscapesAndAlignment) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected;  // null: malformed
  };
  // A positive width pads on the left and a negative one on the right. The width counts
  // characters, not bytes: "äö" at width 3 gets one space, although it takes four bytes in UTF-8.
  // A format part such as ":N2" is accepted and has no effect on the text.
  const Case cases[] = {
      {"plain", {}, "plain"},
      {"{0}{0}", {"ab"}, "abab"},
      {"{{0}} is {0}", {"x"}, "{0} is x"},
      {"[{0,4}]", {"ab"}, "[  ab]"},
      {"[{0,-4}]", {"ab"}, "[ab  ]"},
      {"[{0,3}]", {"äö"}, "[ äö]"},
      {"{0:N2} left", {"5"}, "5 left"},
      {"{0", {"x"}, nullptr},
      {"0}", {"x"}, nullptr},
      {"{}", {"x"}, nullptr},
      {"{a}", {"x"}, nullptr},
      {"{1}", {"x"}, nullptr},
      {"{0,}", {"x"}, nullptr},
  };
  for (const Case& c : cases) {
    // A preset value shows that a malformed format returns false and leaves the output untouched.
    std::string out = "unchanged";
    bool ok = VARN::CompositeFormat::Format(c.format, c.args, out);
    if (c.expected == nullptr) {
      EXPECT_FALSE(ok) << c.format;
      EXPECT_EQ(out, "unchanged") << c.format;
    } else {
      EXPECT_TRUE(ok) << c.format;
      EXPECT_EQ(out, c.expected) << c.format;
    }
  }
}

TEST_F(Strings, LocaleLoadersFollowEveryChangeAndOnlyRealChangesAreAnnounced) {
  TestWorld world;
  UseTable();
  struct Listener {
    int changes = 0;
    void On() { ++changes; }
  } listener;
  S().OnLocaleChanged.Add(&listener, &Listener::On);
  engine::Node* node = world.engine.ActiveScene().CreateNode("Label");
  auto* text = node->AddComponent<engine::Text>();
  auto* loader = node->AddComponent<VARN::LocaleLoader>();
  // The key is set before the first step, which is when the label is expected to be filled.
  loader->key = "str_hello";
  engine::Node* authored = world.engine.ActiveScene().CreateNode("Authored");
  auto* keep = authored->AddComponent<engine::Text>();
  keep->text = "As drawn";
  // This loader keeps its empty key, so neither the first step nor a later language change may
  // touch the drawn text.
  authored->AddComponent<VARN::LocaleLoader>();
  world.Step();
  EXPECT_EQ(text->text, "Hello");
  EXPECT_EQ(keep->text, "As drawn") << "an empty key leaves the text as authored";

  S().ChangeLanguage("en");
  EXPECT_EQ(listener.changes, 0) << "the locale in use";
  S().ChangeLanguage("de");
  S().ChangeLanguage("en");
  S().ChangeLanguage(SystemLanguage::German);
  // From "en" the three calls go to "de", back to "en" and to "de" again. The earlier request for
  // "en" changed nothing and is not counted.
  EXPECT_EQ(listener.changes, 3);
  EXPECT_EQ(text->text, "Hallo");
  EXPECT_EQ(keep->text, "As drawn");
  // The current locale is "de" at this point, so falling back to the default is a real change and
  // rewrites the label.
  S().ChangeLanguage(SystemLanguage::Japanese);
  EXPECT_EQ(S().CurrentLocale(), "en") << "an unlisted language reads the default";
  EXPECT_EQ(text->text, "Hello");

  // Fill replaces both key and arguments, and the loader remembers them: the later switch to
  // German formats the new text with the same "7".
  loader->Fill("str_lead", {"7"});
  EXPECT_EQ(text->text, "7 coins");
  loader->Fill("");
  EXPECT_EQ(text->text, "7 coins") << "Fill with no key re-applies";
  S().ChangeLanguage("de");
  EXPECT_EQ(text->text, "7 Münzen");

  // A destroyed label must leave the event: a change afterwards touches nothing freed.
  engine::Object::Destroy(node);
  // The step lets the destruction take effect before the next change is announced.
  world.Step();
  S().ChangeLanguage("en");
  // The listener is a local variable and has to leave the event before it goes out of scope.
  S().OnLocaleChanged.Remove(&listener, &Listener::On);

  VARN::Varn::Core()->Save(true, true);
  EXPECT_NE(world.store.CommittedSnapshot().at("strings").find("\"en\""), std::string::npos);
}

TEST(StringsTable, TheGamesTableIsCompleteInEveryOfferedLocale) {
  // No TestWorld is built here, so the test itself points the resources at the game's assets.
  // Clearing afterwards drops a table that an earlier test may have left.
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  engine::Resources::Clear();
  std::string error;
  auto* table = engine::Resources::Load<VARN::StringsDb>(VARN::StringsDb::RESOURCE_PATH, &error);
  ASSERT_NE(table, nullptr) << error;
  auto locales = VARN::LocaleSettings::Load().Locales();
  EXPECT_EQ(locales, (std::vector<std::string>{"en", "de"}));
  // Every problem becomes a failure of its own, so one run lists them all.
  for (const auto& problem : table->Check(locales)) ADD_FAILURE() << problem;
  engine::Resources::Clear();
}

TEST(StringsTable, TheCheckNamesKeyAndLocaleOfEveryFault) {
  struct Case {
    const char* entries;
    std::vector<std::string> expected;  // parts of the one problem reported
  };
  // Each case holds exactly one fault and is otherwise complete, since the loop accepts just one
  // problem. The duplicate case, for example, gives both entries an English and a German text, so
  // that no missing text is reported as well.
  const Case cases[] = {
      {R"({"Id": "str_a", "Items": [{"LocaleKey": "en", "Value": "A"}]})",
       {"\"str_a\" in locale de", "no text"}},
      {R"({"Id": "str_a", "Items": [{"LocaleKey": "en", "Value": "A"},
                                     {"LocaleKey": "de", "Value": ""}]})",
       {"\"str_a\" in locale de", "no text"}},
      {R"({"Id": "str_a", "Items": [{"LocaleKey": "en", "Value": "A"},
                                     {"LocaleKey": "de", "Value": "A"}]},
          {"Id": "str_a", "Items": [{"LocaleKey": "en", "Value": "B"},
                                     {"LocaleKey": "de", "Value": "B"}]})",
       {"\"str_a\"", "duplicate key"}},
      {R"({"Id": "str_a", "Items": [{"LocaleKey": "en", "Value": "A {0}"},
                                     {"LocaleKey": "de", "Value": "A {0"}]})",
       {"\"str_a\" in locale de", "malformed placeholder"}},
      {R"({"Id": "str_a", "Items": [{"LocaleKey": "en", "Value": "{0} of {1}"},
                                     {"LocaleKey": "de", "Value": "{0}"}]})",
       {"\"str_a\" in locale de", "placeholders"}},
      {R"({"Id": "str_a", "Items": [{"LocaleKey": "en", "Value": "A"},
                                     {"LocaleKey": "de", "Value": "A"},
                                     {"LocaleKey": "de", "Value": "B"}]})",
       {"\"str_a\" in locale de", "more than one"}},
      {R"({"Id": "a_key", "Items": [{"LocaleKey": "en", "Value": "A"},
                                     {"LocaleKey": "de", "Value": "A"}]})",
       {"\"a_key\"", "str_"}},
  };
  for (const Case& c : cases) {
    // The joined string is a temporary that lives until Table has returned, which is as long as
    // its pointer is needed.
    auto table = Table((std::string(R"({"Strings": [)") + c.entries + "]}").c_str());
    auto problems = table->Check({"en", "de"});
    ASSERT_EQ(problems.size(), 1u) << c.entries;
    // Only parts of the message are compared, which leaves the rest of its wording free to change.
    for (const auto& part : c.expected)
      EXPECT_NE(problems[0].find(part), std::string::npos) << problems[0];
  }
}

}  // namespace
