#pragma once
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialize/Fields.h"

namespace engine {

using Json = nlohmann::ordered_json;

// How strictly a JSON text is read into a record.
enum class ReadMode {
  // Saves: a missing field keeps its default, an unknown field is ignored, a wrong type fails.
  Lenient,
  // Content: missing and unknown fields are errors too.
  Strict,
  // Component fields of templates and scenes: a field left out keeps the component's default,
  // an unknown one (a typo) is an error.
  Fields,
};

// Extension point for types that are not records (vectors, colours, node references): a
// specialisation provides static Json Write(const T&) and
// static bool Read(const Json&, T&, JsonReader&, const std::string& path).
template <class T, class Enable = void>
struct JsonCodec;

class JsonReader;

class JsonWriter {
 public:
  template <class T>
  static Json Write(const T& value);

  template <class F>
  void operator()(const char* name, const F& value) {
    _object[name] = Write(value);
  }
  Json Take() { return std::move(_object); }

 private:
  Json _object = Json::object();
};

class JsonReader {
 public:
  explicit JsonReader(ReadMode mode) : _mode(mode) {}
  ReadMode Mode() const { return _mode; }
  const std::string& Error() const { return _error; }
  // Opaque data for codecs that need more than the JSON (node references of a template).
  void* Context() const { return _context; }
  void SetContext(void* context) { _context = context; }
  bool Failed() const { return !_error.empty(); }
  void Fail(const std::string& path, const std::string& what) {
    if (_error.empty()) _error = (path.empty() ? std::string("(root)") : path) + ": " + what;
  }

  template <class T>
  bool Read(const Json& json, T& value, const std::string& path);

  // Visitor protocol for records.
  template <class F>
  void operator()(const char* name, F& field) {
    if (Failed()) return;
    _seen.push_back(name);
    std::string path = _path.empty() ? std::string(name) : _path + "." + name;
    auto it = _current->find(name);
    if (it == _current->end()) {
      if (_mode == ReadMode::Strict) Fail(path, "missing field");
      return;
    }
    Read(*it, field, path);
  }

 private:
  template <class T>
  bool ReadRecord(const Json& json, T& value, const std::string& path);

  ReadMode _mode;
  void* _context = nullptr;
  std::string _error;
  const Json* _current = nullptr;
  std::string _path;
  std::vector<std::string> _seen;
};

std::string JsonTypeName(const Json& json);

template <class T>
Json JsonWriter::Write(const T& value) {
  if constexpr (Record<T>) {
    JsonWriter writer;
    const_cast<T&>(value).Fields(writer);
    return writer.Take();
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(Write(item));
    return array;
  } else if constexpr (IsOptional<T>::value) {
    return value ? Write(*value) : Json(nullptr);
  } else if constexpr (IsStringMap<T>::value) {
    Json object = Json::object();
    for (const auto& [k, v] : value) object[k] = Write(v);
    return object;
  } else {
    return JsonCodec<T>::Write(value);
  }
}

template <class T>
bool JsonReader::ReadRecord(const Json& json, T& value, const std::string& path) {
  if (!json.is_object()) {
    Fail(path, "expected an object, got " + JsonTypeName(json));
    return false;
  }
  const Json* savedCurrent = _current;
  std::string savedPath = _path;
  auto savedSeen = std::move(_seen);
  _current = &json;
  _path = path;
  _seen.clear();
  value.Fields(*this);
  if (!Failed() && _mode != ReadMode::Lenient) {
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (std::find(_seen.begin(), _seen.end(), it.key()) == _seen.end()) {
        Fail(path.empty() ? it.key() : path + "." + it.key(), "unknown field");
        break;
      }
    }
  }
  _current = savedCurrent;
  _path = savedPath;
  _seen = std::move(savedSeen);
  return !Failed();
}

template <class T>
bool JsonReader::Read(const Json& json, T& value, const std::string& path) {
  if (Failed()) return false;
  if constexpr (Record<T>) {
    return ReadRecord(json, value, path);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) {
      // Content written by hand may use 0 and 1 for flags.
      if (json.is_number_integer() && (json.get<int64_t>() == 0 || json.get<int64_t>() == 1)) {
        value = json.get<int64_t>() == 1;
        return true;
      }
      Fail(path, "expected a boolean, got " + JsonTypeName(json));
      return false;
    }
    value = json.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (!json.is_number_integer()) {
      Fail(path, "expected an integer, got " + JsonTypeName(json));
      return false;
    }
    // Read through the underlying type's range check: a converted 2^63 would be any value.
    std::underlying_type_t<T> raw{};
    if (!Read(json, raw, path)) return false;
    value = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    if (!json.is_number_integer()) {
      Fail(path, "expected an integer, got " + JsonTypeName(json));
      return false;
    }
    if constexpr (std::is_signed_v<T>) {
      if (json.is_number_unsigned() && json.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        Fail(path, "integer out of range");
        return false;
      }
      int64_t v = json.get<int64_t>();
      if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        Fail(path, "integer out of range");
        return false;
      }
      value = static_cast<T>(v);
    } else {
      if (json.is_number_integer() && !json.is_number_unsigned() && json.get<int64_t>() < 0) {
        Fail(path, "integer out of range");
        return false;
      }
      uint64_t v = json.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
        Fail(path, "integer out of range");
        return false;
      }
      value = static_cast<T>(v);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) {
      Fail(path, "expected a number, got " + JsonTypeName(json));
      return false;
    }
    value = json.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) {
      Fail(path, "expected a string, got " + JsonTypeName(json));
      return false;
    }
    value = json.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) {
      Fail(path, "expected an array, got " + JsonTypeName(json));
      return false;
    }
    // Items are read in place: codecs may keep the address of what they fill (node
    // references resolve after the whole tree is read), and moving the vector keeps its buffer.
    T result(json.size());
    for (size_t i = 0; i < json.size(); ++i)
      if (!Read(json[i], result[i], path + "[" + std::to_string(i) + "]")) return false;
    value = std::move(result);
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      value.reset();
      return true;
    }
    value.emplace();
    if (!Read(json, *value, path)) return false;
  } else if constexpr (IsStringMap<T>::value) {
    if (!json.is_object()) {
      Fail(path, "expected an object, got " + JsonTypeName(json));
      return false;
    }
    value.clear();
    for (auto it = json.begin(); it != json.end(); ++it)
      if (!Read(it.value(), value[it.key()], path + "." + it.key())) return false;
  } else {
    return JsonCodec<T>::Read(json, value, *this, path);
  }
  return true;
}

// Whole-record helpers.
template <class T>
Json ToJson(const T& record) {
  return JsonWriter::Write(record);
}

template <class T>
std::string ToJsonText(const T& record) {
  return ToJson(record).dump();
}

// Deeper nesting than any record, asset or scene of ours has; the writer and the comparisons
// of the JSON library recurse per level, so a hostile text nested past this is refused before
// it is parsed instead of overflowing the stack later.
inline constexpr int MAX_JSON_DEPTH = 256;

// True when no array or object in `text` is nested deeper than `maxDepth` (strings are skipped,
// so brackets inside them do not count). Linear, and cheap next to parsing.
bool JsonDepthWithin(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

// The one way texts from outside are parsed: nothing (with `error` set, when given) for a text
// that is not JSON or nests deeper than MAX_JSON_DEPTH.
std::optional<Json> ParseJsonText(std::string_view text, std::string* error = nullptr);

// Parses `text` into `record`; on failure returns false with a message that names the field
// path (or the JSON syntax error with its position) and leaves `record` partly read.
template <class T>
bool FromJsonText(const std::string& text, T& record, ReadMode mode, std::string* error) {
  std::optional<Json> json = ParseJsonText(text, error);
  if (!json) return false;
  JsonReader reader(mode);
  if (!reader.Read(*json, record, "")) {
    if (error) *error = reader.Error();
    return false;
  }
  return true;
}

// Parses text with a message that carries the line and column of a syntax error.
bool ParseJson(const std::string& text, Json& out, std::string* error);

}  // namespace engine
