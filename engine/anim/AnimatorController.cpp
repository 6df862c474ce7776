/*
 * Turns the JSON description of an animator into vectors of parameters, states and transitions
 * that refer to one another by index. Read works in a fixed order: parameters, states, default
 * state, then transitions, because the later parts look up names in the vectors filled by the
 * earlier ones. Each problem goes to the JsonReader with the path of the offending field, and
 * reading stops at the first one. The small helpers build those paths, refuse unknown fields and
 * fetch required strings, while the two Find methods serve both duplicate checks and name lookup.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

// Joins a parent path and a field for error messages: "states[2]" and "name" give
// "states[2].name". An empty parent gives just the field, so paths at the root have no leading
// dot.
std::string At(const std::string& path, const std::string& field) {
  return path.empty() ? field : path + "." + field;
}

// Refuses misspelt optional fields, which would otherwise be ignored without notice. Requires a
// JSON object, so callers test is_object() first.
bool OnlyFields(const Json& json, std::initializer_list<const char*> known, JsonReader& reader,
                const std::string& path) {
  for (auto it = json.begin(); it != json.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found) {
      reader.Fail(At(path, it.key()), "unknown field");
      return false;
    }
  }
  return true;
}

bool String(const Json& json, const char* field, std::string& out, JsonReader& reader,
            const std::string& path) {
  // The contains() test must come first: operator[] on a const object requires the key to exist. A
  // missing field and one of the wrong type give the same message, and out is left unchanged in
  // both cases.
  if (!json.contains(field) || !json[field].is_string()) {
    reader.Fail(At(path, field), "expected a string");
    return false;
  }
  out = json[field].get<std::string>();
  return true;
}

}  // namespace

// Linear search that returns the index of the first match, or -1. Transitions store these indices,
// so reordering or erasing states after loading would make them point at the wrong state.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Expects a controller with no entries yet: it appends to the vectors, and a name already there
// counts as a duplicate. When it returns false, the entries read before the error stay in the
// vectors.
bool AnimatorController::Read(const Json& json, JsonReader& reader, const std::string& path) {
  if (!json.is_object()) {
    reader.Fail(path, "expected a controller object, got " + JsonTypeName(json));
    return false;
  }
  if (!OnlyFields(json, {"defaultState", "parameters", "states", "transitions"}, reader, path))
    return false;
  // Stands in for an absent array, so the loops below simply run zero times. It is a named const
  // object because the references below bind to it directly and it has to outlive them.
  const Json empty = Json::array();

  const Json& params = json.contains("parameters") ? json["parameters"] : empty;
  if (!params.is_array()) {
    reader.Fail(At(path, "parameters"), "expected an array");
    return false;
  }
  for (size_t i = 0; i < params.size(); ++i) {
    std::string where = At(path, "parameters[" + std::to_string(i) + "]");
    const Json& p = params[i];
    if (!p.is_object() || !OnlyFields(p, {"name", "type", "default"}, reader, where)) {
      // If OnlyFields has already reported an unknown field, that more precise message is kept.
      // This general one covers an entry that is not an object at all.
      if (!reader.Failed()) reader.Fail(where, "expected {\"name\", \"type\"}");
      return false;
    }
    Parameter parameter;
    std::string type;
    if (!String(p, "name", parameter.name, reader, where) ||
        !String(p, "type", type, reader, where))
      return false;
    if (type == "bool") {
      parameter.type = ParameterType::Bool;
    } else if (type == "int") {
      parameter.type = ParameterType::Int;
    } else if (type == "trigger") {
      parameter.type = ParameterType::Trigger;
    } else {
      reader.Fail(At(where, "type"), "expected \"bool\", \"int\" or \"trigger\"");
      return false;
    }
    if (p.contains("default")) {
      const Json& d = p["default"];
      // All parameter types keep their default in one int, so true becomes 1 and false 0. Without
      // a default the value stays 0, and a fractional number such as 1.5 is refused.
      if (d.is_boolean()) {
        parameter.defaultValue = d.get<bool>() ? 1 : 0;
      } else if (d.is_number_integer()) {
        parameter.defaultValue = d.get<int>();
      } else {
        reader.Fail(At(where, "default"), "expected a boolean or an integer");
        return false;
      }
    }
    // Tested before the push, or the parameter would find itself. FindParameter returns the first
    // match, so a second parameter of the same name could not be reached by name.
    if (FindParameter(parameter.name) >= 0) {
      reader.Fail(At(where, "name"), "parameter \"" + parameter.name + "\" is declared twice");
      return false;
    }
    parameters.push_back(std::move(parameter));
  }

  const Json& stateList = json.contains("states") ? json["states"] : empty;
  // A missing "states" and an empty array fail alike. Needing at least one state keeps index 0,
  // the initial defaultState, valid.
  if (!stateList.is_array() || stateList.empty()) {
    reader.Fail(At(path, "states"), "expected at least one state");
    return false;
  }
  for (size_t i = 0; i < stateList.size(); ++i) {
    std::string where = At(path, "states[" + std::to_string(i) + "]");
    const Json& s = stateList[i];
    if (!s.is_object() || !OnlyFields(s, {"name", "clip", "speed"}, reader, where)) {
      if (!reader.Failed()) reader.Fail(where, "expected {\"name\", \"clip\"}");
      return false;
    }
    State state;
    if (!String(s, "name", state.name, reader, where)) return false;
    // "clip" may be left out, which leaves clipPath empty, but if present it must be a string.
    // "speed" below works the same way and otherwise stays 1.
    if (s.contains("clip") && !String(s, "clip", state.clipPath, reader, where)) return false;
    if (s.contains("speed") && !reader.Read(s["speed"], state.speed, At(where, "speed")))
      return false;
    if (FindState(state.name) >= 0) {
      reader.Fail(At(where, "name"), "state \"" + state.name + "\" is declared twice");
      return false;
    }
    states.push_back(std::move(state));
  }
  // Has to follow the states loop, since the name is resolved through FindState. Without the field
  // defaultState keeps its value, which is initially 0, the first state listed.
  if (json.contains("defaultState")) {
    std::string name;
    if (!String(json, "defaultState", name, reader, path)) return false;
    defaultState = FindState(name);
    if (defaultState < 0) {
      reader.Fail(At(path, "defaultState"), "no state \"" + name + "\"");
      return false;
    }
  }

  const Json& list = json.contains("transitions") ? json["transitions"] : empty;
  if (!list.is_array()) {
    reader.Fail(At(path, "transitions"), "expected an array");
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = At(path, "transitions[" + std::to_string(i) + "]");
    const Json& t = list[i];
    if (!t.is_object() || !OnlyFields(t, {"from", "to", "conditions", "exitTime"}, reader, where)) {
      if (!reader.Failed()) reader.Fail(where, "expected {\"from\", \"to\"}");
      return false;
    }
    Transition transition;
    std::string from, to;
    if (!String(t, "from", from, reader, where) || !String(t, "to", to, reader, where))
      return false;
    // -1 means any state here, but it is also what FindState returns for an unknown name, so the
    // check below looks at the text as well. Only "from" treats "Any" specially; in "to" it is
    // looked up like other state names.
    transition.from = from == "Any" ? -1 : FindState(from);
    transition.to = FindState(to);
    if (from != "Any" && transition.from < 0) {
      reader.Fail(At(where, "from"), "no state \"" + from + "\"");
      return false;
    }
    if (transition.to < 0) {
      reader.Fail(At(where, "to"), "no state \"" + to + "\"");
      return false;
    }
    // exitTime stays empty when the field is absent, which is different from an exit time of 0.
    // The value therefore goes through a local float and is assigned only when present.
    if (t.contains("exitTime")) {
      float exit = 0;
      if (!reader.Read(t["exitTime"], exit, At(where, "exitTime"))) return false;
      transition.exitTime = exit;
    }
    const Json& conditions = t.contains("conditions") ? t["conditions"] : empty;
    if (!conditions.is_array()) {
      reader.Fail(At(where, "conditions"), "expected an array");
      return false;
    }
    for (size_t k = 0; k < conditions.size(); ++k) {
      std::string cw = At(where, "conditions[" + std::to_string(k) + "]");
      const Json& c = conditions[k];
      if (!c.is_object() || !OnlyFields(c, {"parameter", "mode", "value"}, reader, cw)) {
        if (!reader.Failed()) reader.Fail(cw, "expected {\"parameter\", \"mode\"}");
        return false;
      }
      Condition condition;
      std::string name;
      if (!String(c, "parameter", name, reader, cw)) return false;
      // With the parameters "Moving" and "Direction" declared in that order, a condition on
      // "Direction" stores 1. The index also gives the type that decides which modes are allowed.
      condition.parameter = FindParameter(name);
      if (condition.parameter < 0) {
        reader.Fail(At(cw, "parameter"), "no parameter \"" + name + "\"");
        return false;
      }
      ParameterType type = parameters[condition.parameter].type;
      // The default mode follows the parameter type. A condition that names only an int parameter
      // becomes Equals with value 0, and one on a bool or trigger becomes If.
      std::string mode = type == ParameterType::Int ? "Equals" : "If";
      if (c.contains("mode") && !String(c, "mode", mode, reader, cw)) return false;
      static const std::pair<const char*, Mode> MODES[] = {
          {"If", Mode::If},           {"IfNot", Mode::IfNot},
          {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual},
          {"Greater", Mode::Greater}, {"Less", Mode::Less}};
      bool known = false;
      for (auto& [text, value] : MODES) {
        if (mode == text) {
          condition.mode = value;
          known = true;
        }
      }
      // Int parameters take the four comparing modes, bools and triggers only If and IfNot.
      // "Greater" on a bool gives intMode true against a type test of false, so it is refused. The
      // known flag is needed as well: an unknown mode leaves condition.mode at If, which would
      // pass for a bool.
      bool intMode = condition.mode != Mode::If && condition.mode != Mode::IfNot;
      if (!known || intMode != (type == ParameterType::Int)) {
        reader.Fail(At(cw, "mode"),
                    "mode \"" + mode + "\" does not fit parameter \"" + name + "\"");
        return false;
      }
      if (c.contains("value") && !reader.Read(c["value"], condition.value, At(cw, "value")))
        return false;
      transition.conditions.push_back(condition);
    }
    transitions.push_back(std::move(transition));
  }
  return true;
}

}  // namespace engine
