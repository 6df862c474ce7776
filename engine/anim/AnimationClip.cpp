/*
 * Turns a clip's JSON into curves and events and samples the curves onto nodes. Read checks
 * everything up front and reports the first problem with its path, so that Evaluate and Apply can
 * rely on non-empty, time-ordered keys and a non-null binding without testing again. Apply
 * evaluates each curve at one time and hands the value to the binding found during Read. Events
 * are only parsed and sorted here; firing them is left to the player of the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {
namespace {

// Builds the path shown in errors: "curves[0]" at the root, then "curves[0].keys[2]" one level
// down.
std::string At(const std::string& path, const std::string& field) {
  return path.empty() ? field : path + "." + field;
}

// Arrays and objects are refused. Integers are tested before numbers in general because is_number
// is true for both: 1 is stored as an int, 1.5 as a float.
bool ReadArgument(const Json& json, Operations::Arg& arg) {
  if (json.is_boolean()) {
    arg = json.get<bool>();
  } else if (json.is_number_integer()) {
    arg = json.get<int>();
  } else if (json.is_number()) {
    arg = json.get<float>();
  } else if (json.is_string()) {
    arg = json.get<std::string>();
  } else if (json.is_null()) {
    arg = std::monostate{};
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Appends to curves and events without clearing them, so it expects a newly made clip; after a
// false return the clip may be partly filled.
bool AnimationClip::Read(const Json& json, JsonReader& reader, const std::string& path) {
  if (!json.is_object()) {
    reader.Fail(path, "expected a clip object, got " + JsonTypeName(json));
    return false;
  }
  // Unknown names are errors, so a misspelt optional field such as "evnts" is reported instead of
  // leaving the clip silently without events.
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "length" && it.key() != "loop" && it.key() != "curves" &&
        it.key() != "events") {
      reader.Fail(At(path, it.key()), "unknown field");
      return false;
    }
  }
  // contains comes first because operator[] on a const object needs the key to exist. A length of
  // 0 is allowed, so code dividing by it has to check.
  if (!json.contains("length") || !json["length"].is_number() || json["length"].get<float>() < 0) {
    reader.Fail(At(path, "length"), "expected a length in seconds");
    return false;
  }
  length = json["length"].get<float>();
  if (json.contains("loop") && !reader.Read(json["loop"], loop, At(path, "loop"))) return false;

  // A named object, so the references below can bind to it when "curves" or "events" is absent and
  // stay valid to the end of the function.
  const Json empty = Json::array();
  const Json& curveList = json.contains("curves") ? json["curves"] : empty;
  if (!curveList.is_array()) {
    reader.Fail(At(path, "curves"), "expected an array");
    return false;
  }
  for (size_t i = 0; i < curveList.size(); ++i) {
    const Json& c = curveList[i];
    std::string where = At(path, "curves[" + std::to_string(i) + "]");
    if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
      reader.Fail(where, "expected {\"property\": name, \"keys\": [...]}");
      return false;
    }
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() != "path" && it.key() != "property" && it.key() != "keys" &&
          it.key() != "interpolation") {
        reader.Fail(At(where, it.key()), "unknown field");
        return false;
      }
    }
    Curve curve;
    curve.property = c["property"].get<std::string>();
    curve.binding = AnimationBindings::Find(curve.property);
    if (curve.binding == nullptr) {
      reader.Fail(At(where, "property"), "nothing animates \"" + curve.property + "\"");
      return false;
    }
    if (c.contains("path") && !reader.Read(c["path"], curve.path, At(where, "path"))) return false;
    if (c.contains("interpolation")) {
      std::string mode =
          c["interpolation"].is_string() ? c["interpolation"].get<std::string>() : "";
      if (mode == "linear") {
        curve.interpolation = Interpolation::Linear;
      } else if (mode == "smooth") {
        curve.interpolation = Interpolation::Smooth;
      } else if (mode == "step") {
        curve.interpolation = Interpolation::Step;
      } else {
        reader.Fail(At(where, "interpolation"), "expected \"linear\", \"smooth\" or \"step\"");
        return false;
      }
    }
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
      reader.Fail(At(where, "keys"), "expected at least one key [time, values...]");
      return false;
    }
    // The binding decides the key size, and its count must not exceed the four slots of Value,
    // which the loop below fills by index.
    int n = curve.binding->components;
    float last = -1;
    for (size_t k = 0; k < c["keys"].size(); ++k) {
      const Json& key = c["keys"][k];
      std::string keyPath = At(where, "keys[" + std::to_string(k) + "]");
      bool numbers = key.is_array() && std::all_of(key.begin(), key.end(),
                                                   [](const Json& v) { return v.is_number(); });
      // One more than the components, for the time: a "scale" key needs 4 numbers, an "active" key
      // 2.
      if (!numbers || static_cast<int>(key.size()) != n + 1) {
        reader.Fail(keyPath, "expected [time" + std::string(n > 0 ? ", " : "") + std::to_string(n) +
                                 " numbers] for \"" + curve.property + "\"");
        return false;
      }
      Key parsed;
      parsed.time = key[0].get<float>();
      // Equal times pass on purpose of the comparison: two keys at 0.2 make the value jump there,
      // with the later key winning at exactly 0.2.
      if (parsed.time < last) {
        reader.Fail(keyPath, "keys must be in time order");
        return false;
      }
      last = parsed.time;
      for (int v = 0; v < n; ++v) parsed.value[v] = key[v + 1].get<float>();
      curve.keys.push_back(parsed);
    }
    curves.push_back(std::move(curve));
  }

  const Json& eventList = json.contains("events") ? json["events"] : empty;
  if (!eventList.is_array()) {
    reader.Fail(At(path, "events"), "expected an array");
    return false;
  }
  for (size_t i = 0; i < eventList.size(); ++i) {
    const Json& e = eventList[i];
    std::string where = At(path, "events[" + std::to_string(i) + "]");
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
        !e.contains("function") || !e["function"].is_string()) {
      reader.Fail(where, "expected {\"time\": seconds, \"function\": name}");
      return false;
    }
    EventKey event;
    event.time = e["time"].get<float>();
    event.function = e["function"].get<std::string>();
    // The small tolerance lets an event sit at the very end of the clip despite float rounding.
    if (event.time < 0 || event.time > length + 1e-6f) {
      reader.Fail(At(where, "time"), "outside the clip's length");
      return false;
    }
    if (e.contains("argument") && !ReadArgument(e["argument"], event.argument)) {
      reader.Fail(At(where, "argument"), "expected a boolean, number or string");
      return false;
    }
    events.push_back(std::move(event));
  }
  // Events may be listed in any order, unlike keys. The sort is stable, so events at the same time
  // fire in the order of the file.
  std::stable_sort(events.begin(), events.end(),
                   [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
  return true;
}

// Needs at least one key, which Read ensures. Blends all four values whatever the property uses;
// the unused ones are 0 in every parsed key and stay 0.
AnimationBindings::Value AnimationClip::Evaluate(const Curve& curve, float time) {
  const auto& keys = curve.keys;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time. The two returns above leave time strictly between the
  // first and last keys, so next is neither begin nor end and next - 1 exists.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  if (curve.interpolation == Interpolation::Step || b.time <= a.time) return a.value;
  float u = (time - a.time) / (b.time - a.time);
  // Eases in and out with zero slope at both keys: u = 0.25 becomes 0.0625 * 2.5 = 0.15625, while
  // 0.5 stays 0.5.
  if (curve.interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
  AnimationBindings::Value out{};
  for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
  return out;
}

// Curves and targets are paired by index, so a curve without a node needs a null in its place;
// leaving it out would shift every later curve to the wrong node.
void AnimationClip::Apply(const std::vector<Node*>& targets, float time) const {
  for (size_t i = 0; i < curves.size() && i < targets.size(); ++i) {
    if (targets[i] != nullptr) curves[i].binding->apply(*targets[i], Evaluate(curves[i], time));
  }
}

}  // namespace engine
