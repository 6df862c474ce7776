/*
 * Reads a template's list of listeners into persistent calls, checking shape, field names and
 * operation names as it goes. The first problem is reported with its path and ends the read, so
 * after a false result the list may be partly filled.
 */
#include "engine/ui/UiEvent.h"

namespace engine {

bool ReadPersistentCalls(const Json& json, std::vector<PersistentCall>& calls, JsonReader& reader,
                         const std::string& path) {
  if (!json.is_array()) {
    reader.Fail(path, "expected a list of listeners");
    return false;
  }
  // Sized once before reading: node references are resolved after the whole template is
  // read and point at these elements, so the list must not move afterwards.
  calls.clear();
  // Starting from fresh entries, optional fields missing from the JSON keep their defaults instead
  // of values from an earlier read.
  calls.resize(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    const Json& c = json[i];
    std::string where = path + "[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("target") || !c.contains("method") ||
        !c["method"].is_string()) {
      reader.Fail(where, "expected {\"target\": node path, \"method\": operation}");
      return false;
    }
    // A misspelt optional field such as "arguments" is reported here rather than silently ignored.
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() != "target" && it.key() != "method" && it.key() != "component" &&
          it.key() != "argument") {
        reader.Fail(where + "." + it.key(), "unknown field");
        return false;
      }
    }
    PersistentCall& call = calls[i];
    call.method = c["method"].get<std::string>();
    // Operations have to be registered before a template that names them is read.
    if (!Operations::Exists(call.method)) {
      reader.Fail(where + ".method", "no operation \"" + call.method + "\" is registered");
      return false;
    }
    if (c.contains("component") &&
        !reader.Read(c["component"], call.component, where + ".component"))
      return false;
    if (c.contains("argument")) {
      const Json& a = c["argument"];
      if (a.is_boolean()) {
        call.argument = a.get<bool>();
      } else if (a.is_number_integer()) {
        // Tested before the general number case, which also matches integers: 2 stays an int, 2.5
        // becomes a float.
        call.argument = a.get<int>();
      } else if (a.is_number()) {
        call.argument = a.get<float>();
      } else if (a.is_string()) {
        call.argument = a.get<std::string>();
      } else if (!a.is_null()) {
        // A null argument passes and stays unset, so the event's own value is used when it has
        // one.
        reader.Fail(where + ".argument", "expected a boolean, number or string");
        return false;
      }
    }
    if (!reader.Read(c["target"], call.target, where + ".target")) return false;
  }
  return true;
}

}  // namespace engine
