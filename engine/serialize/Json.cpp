/*
 * Checks and parses JSON text, scanning its bracket depth before the library sees it.
 * ParseJsonText turns a syntax error into a short fixed message, while ParseJson lets the library
 * throw and converts the error's position into a line and column.
 */
#include "engine/serialize/Json.h"

namespace engine {

std::string JsonTypeName(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    default:
      return "a value";
  }
}

// Stops at the first bracket past the limit: with maxDepth 1, "[[" fails at its second character,
// while ["[["] passes.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // Brackets are not matched by kind here; the parser rejects mismatched ones.
      --depth;
    }
  }
  return true;
}

namespace {
std::string TooDeep() { return "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels"; }
}  // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string* error) {
  if (!JsonDepthWithin(text)) {
    if (error) *error = TooDeep();
    return std::nullopt;
  }
  // The false turns exceptions off, so a syntax error comes back as a discarded value.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  return json;
}

bool ParseJson(const std::string& text, Json& out, std::string* error) {
  if (!JsonDepthWithin(text)) {
    if (error != nullptr) *error = "JSON error: " + TooDeep();
    return false;
  }
  try {
    // Assigned only once parsing succeeds, so a syntax error leaves `out` unchanged.
    out = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    if (error != nullptr) {
      // Turn the byte offset into a line and column, which an author can find.
      size_t offset = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
      size_t line = 1, column = 1;
      for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      std::string what = e.what();
      auto pos = what.find("parse error");
      // Drops the library's exception tag in front of the readable part.
      if (pos != std::string::npos) what = what.substr(pos);
      *error = "JSON error at line " + std::to_string(line) + ", column " + std::to_string(column) +
               ": " + what;
    }
    return false;
  }
}

}  // namespace engine
