/*
 * Checks how records become JSON text and are read back, and what a failed read reports. A record
 * names its members once in a Fields template, and the serializer passes a visitor through it for
 * both writing and reading. Later tests feed malformed, out-of-range or deeply nested text and
 * look at the error string.
 */
#include <gtest/gtest.h>

#include "engine/serialize/Json.h"

namespace {

// Written as its number, so B appears as 7 in the text and renumbering a value changes the format.
enum class Kind : int32_t { A = 0, B = 7 };

struct Inner {
  std::string name;
  double value = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("value", value);
  }
};

struct Outer {
  int64_t Big = 0;
  bool Flag = false;
  Kind Type = Kind::A;
  std::vector<Inner> Items;
  Inner Nested;
  std::string Zed;
  template <class V>
  void Fields(V& v) {
    // The strings are the exact JSON keys and the order of the calls is the order of the output,
    // so reordering them breaks the expected text below.
    v("Big", Big);
    v("Flag", Flag);
    v("Type", Type);
    v("Items", Items);
    v("Nested", Nested);
    v("Zed", Zed);
  }
};

TEST(SerializeTest, WritesFieldsInDeclarationOrderWithExactNames) {
  Outer o;
  // Needs 64 bits, and must come out as plain digits with no exponent or decimal point.
  o.Big = 638'000'000'000'000'000;
  o.Flag = true;
  o.Type = Kind::B;
  o.Items = {{"x", 1.5}};
  // The whole double 2 is written as 2.0, which keeps it apart from an integer.
  o.Nested = {"n", 2};
  o.Zed = "z";
  EXPECT_EQ(engine::ToJsonText(o),
            R"({"Big":638000000000000000,"Flag":true,"Type":7,"Items":[{"name":"x","value":1.5}],)"
            R"("Nested":{"name":"n","value":2.0},"Zed":"z"})");
}

TEST(SerializeTest, RoundTripsThroughText) {
  Outer o;
  o.Big = -9'000'000'000'000'000'000;
  o.Items = {{"a", 0.1}, {"b", -3}};
  Outer back;
  std::string error;
  // Strict mode accepts the text because the writer emits each field, even those left at their
  // defaults.
  ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(o), back, engine::ReadMode::Strict, &error))
      << error;
  EXPECT_EQ(back.Big, o.Big);
  ASSERT_EQ(back.Items.size(), 2u);
  // Compared exactly: the text must carry enough digits for 0.1 to parse back to the same double.
  EXPECT_EQ(back.Items[0].value, 0.1);
}

struct ReadCase {
  const char* text;
  engine::ReadMode mode;
  bool ok;
  // Compared on success too, so a passing case expects the error to stay empty.
  const char* error;
};

TEST(SerializeTest, ReportsWhatIsWrongAndWhere) {
  // The same text can pass or fail by mode: with Big alone, Lenient keeps the defaults for the
  // rest, while Strict names Flag, the first absent field in Fields order. Nested errors give the
  // path, with the array index in brackets.
  const ReadCase cases[] = {
      {R"({"Big":1})", engine::ReadMode::Lenient, true, ""},
      {R"({"Big":1})", engine::ReadMode::Strict, false, "Flag: missing field"},
      {R"({"Big":"1"})", engine::ReadMode::Lenient, false,
       "Big: expected an integer, got a string"},
      {R"({"Items":[{"name":3}]})", engine::ReadMode::Lenient, false,
       "Items[0].name: expected a string, got an integer"},
      {R"({"Big":1,"Flag":true,"Type":0,"Items":[],"Nested":{"name":"","value":0},"Zed":"",)"
       R"("Extra":1})",
       engine::ReadMode::Strict, false, "Extra: unknown field"},
      {R"({"Extra":1})", engine::ReadMode::Lenient, true, ""},
      {R"([1,2])", engine::ReadMode::Lenient, false, "(root): expected an object, got an array"},
      {R"({"Big":)", engine::ReadMode::Lenient, false, "not valid JSON"},
  };
  for (const auto& c : cases) {
    Outer o;
    std::string error;
    EXPECT_EQ(engine::FromJsonText(c.text, o, c.mode, &error), c.ok) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

struct Small {
  int32_t n = 0;
  template <class V>
  void Fields(V& v) {
    v("n", n);
  }
};

TEST(SerializeTest, IntegerRangeIsChecked) {
  Small s;
  std::string error;
  // 4294967296 is 2^32, one past the unsigned 32-bit range; cut down to 32 bits it would silently
  // become 0.
  EXPECT_FALSE(engine::FromJsonText(R"({"n":4294967296})", s, engine::ReadMode::Lenient, &error));
  EXPECT_EQ(error, "n: integer out of range");
}

TEST(SerializeTest, SyntaxErrorsCarryLineAndColumn) {
  engine::Json json;
  std::string error;
  EXPECT_FALSE(engine::ParseJson("{\n  \"a\": 1,\n  \"b\": ]\n}", json, &error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

}  // namespace

namespace {

// A text nested past any record of ours is refused before the library's recursive writer or
// comparisons ever see it; brackets inside strings do not count.
struct DepthRecord {
  std::vector<int32_t> Values;
  template <class V>
  void Fields(V& v) {
    v("Values", Values);
  }
};

TEST(SerializeDepthTest, NestingPastTheCapIsAClearErrorEverywhereTextIsRead) {
  using Record = DepthRecord;
  // The brackets are never closed, so the text is also invalid JSON; the tests expect the depth
  // error rather than a syntax error.
  const std::string deep(100000, '[');
  std::string error;
  Record record;
  EXPECT_FALSE(engine::FromJsonText(deep, record, engine::ReadMode::Lenient, &error));
  EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
  engine::Json json;
  EXPECT_FALSE(engine::ParseJson(deep, json, &error));
  EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
  EXPECT_FALSE(engine::ParseJsonText(deep));

  // The key note is not a field of the record, which Lenient mode lets pass.
  const std::string bracketsInAString = "{\"Values\": [1], \"note\": \"" + deep + "\"}";
  EXPECT_TRUE(engine::FromJsonText(bracketsInAString, record, engine::ReadMode::Lenient, &error))
      << error;
  // The cap is inclusive: nesting of exactly MAX_JSON_DEPTH is still read.
  std::string atTheCap =
      std::string(engine::MAX_JSON_DEPTH, '[') + std::string(engine::MAX_JSON_DEPTH, ']');
  EXPECT_TRUE(engine::ParseJsonText(atTheCap));
}

}  // namespace
