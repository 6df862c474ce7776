/*
 * Turns JSON-lines text into time-sorted events and plays them into Input frame by frame. Parse
 * refuses the whole script at the first bad line, so Step can rely on the fields of each event.
 * Step first lifts the previous tap, then advances running drags and pinches, and then starts
 * events that have fallen due; this order lets one tap's release and the next press share a frame.
 * A drag or pinch stays in _active from its start until the Step after it reaches its end.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/serialize/Json.h"

namespace engine {
namespace {

// One row of the action table. A field found in neither list is refused, and so is a line lacking
// a required one; the types of the values are checked later, per action.
struct ActionName {
  std::string_view name;
  InputScript::Action action;
  std::vector<std::string_view> fields;  // required
  std::vector<std::string_view> optional;
};
const std::vector<ActionName>& Actions() {
  using A = InputScript::Action;
  static const std::vector<ActionName> actions = {
      {"tap", A::Tap, {}, {"pos", "node"}},
      {"press", A::Press, {"pos"}, {}},
      {"move", A::Move, {"pos"}, {}},
      {"release", A::Release, {}, {"pos"}},
      {"drag", A::Drag, {"from", "to", "duration"}, {}},
      {"pinch", A::Pinch, {"center", "from", "to", "duration"}, {}},
      {"wheel", A::Wheel, {"steps"}, {"pos"}},
      {"key", A::Key, {"key"}, {}},
      {"focus_lost", A::FocusLost, {}, {}},
      {"focus_regained", A::FocusRegained, {}, {}},
      {"screenshot", A::Screenshot, {"file"}, {}},
  };
  return actions;
}

// Accepts exactly two numbers, and leaves out untouched on failure.
bool ReadPoint(const Json& v, glm::vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

// Fills e from one line. Parse ignores the returned bool and looks at whether problem has text, so
// every failing path must set it.
bool ReadLine(const Json& json, InputScript::Event& e, std::string& problem) {
  // The comma operator stores the message and then yields false as the return value.
  if (!json.is_object()) return problem = "expected a JSON object", false;
  if (!json.contains("at") || !json["at"].is_number())
    return problem = "\"at\" (seconds) is missing or not a number", false;
  e.at = json["at"].get<double>();
  if (e.at < 0) return problem = "\"at\" is negative", false;
  if (!json.contains("do") || !json["do"].is_string())
    return problem = "\"do\" (the action) is missing or not a text", false;
  std::string name = json["do"].get<std::string>();
  auto& actions = Actions();
  auto it = std::find_if(actions.begin(), actions.end(),
                         [&](const ActionName& a) { return a.name == name; });
  if (it == actions.end()) {
    problem = "unknown action \"" + name + "\" (one of";
    for (auto& a : actions) problem += " " + std::string(a.name);
    problem += ")";
    return false;
  }
  e.action = it->action;
  // Unknown fields are errors, so a misspelt optional field is reported and not silently dropped.
  for (auto& [key, value] : json.items()) {
    if (key == "at" || key == "do") continue;
    bool known = std::find(it->fields.begin(), it->fields.end(), key) != it->fields.end() ||
                 std::find(it->optional.begin(), it->optional.end(), key) != it->optional.end();
    if (!known) return problem = "\"" + key + "\" is not a field of \"" + name + "\"", false;
  }
  // After this loop the switch can look up required fields without testing that they exist;
  // optional ones still need contains().
  for (auto field : it->fields)
    if (!json.contains(field))
      return problem = "\"" + name + "\" needs \"" + std::string(field) + "\"", false;

  using A = InputScript::Action;
  auto point = [&](const char* key, glm::vec2& out) {
    if (ReadPoint(json[key], out)) return true;
    problem = std::string("\"") + key + "\" must be [x, y]";
    return false;
  };
  // Negative numbers are refused in any case, zero only without allowZero: a duration may be 0, a
  // pinch distance may not.
  auto positive = [&](const char* key, float& out, bool allowZero) {
    const Json& v = json[key];
    if (!v.is_number() || v.get<float>() < 0 || (!allowZero && v.get<float>() == 0)) {
      problem = std::string("\"") + key + "\" must be a " + (allowZero ? "" : "positive ") +
                "number" + (allowZero ? " of at least 0" : "");
      return false;
    }
    out = v.get<float>();
    return true;
  };
  switch (e.action) {
    case A::Tap:
      // By position, or by a node's name that is looked up when the tap is due.
      if (json.contains("node") == json.contains("pos"))
        return problem = "\"tap\" needs \"pos\" or \"node\" (one of them)", false;
      // Exactly one of the two fields is present here. A node tap leaves hasPosition false and
      // from at zero, and Step looks the place up.
      if (json.contains("node")) {
        if (!json["node"].is_string() || json["node"].get<std::string>().empty())
          return problem = "\"node\" must be a node's path", false;
        e.node = json["node"].get<std::string>();
        return true;
      }
      e.hasPosition = true;
      return point("pos", e.from);
    case A::Press:
    case A::Move:
      e.hasPosition = true;
      return point("pos", e.from);
    case A::Release:
    case A::Wheel:
      if (json.contains("pos")) {
        e.hasPosition = true;
        if (!point("pos", e.from)) return false;
      }
      // Release and Wheel share the optional position above; only Wheel goes on to read steps,
      // which may be negative.
      if (e.action == A::Wheel) {
        if (!json["steps"].is_number()) return problem = "\"steps\" must be a number", false;
        e.steps = json["steps"].get<float>();
      }
      return true;
    case A::Drag:
      e.hasPosition = true;
      // The checks stop at the first bad field, so problem describes that one.
      return point("from", e.from) && point("to", e.to) && positive("duration", e.duration, true);
    case A::Pinch:
      e.hasPosition = true;
      // Here the JSON's "from" and "to" are distances, not points as in a drag, which is why they
      // go to fields of their own.
      return point("center", e.from) && positive("from", e.fromDistance, false) &&
             positive("to", e.toDistance, false) && positive("duration", e.duration, true);
    case A::Key: {
      if (!json["key"].is_string()) return problem = "\"key\" must be a key name", false;
      auto key = KeyCodeFromName(json["key"].get<std::string>());
      // Names are resolved while parsing, so a wrong key stops the script before anything is
      // played.
      if (!key) return problem = "unknown key \"" + json["key"].get<std::string>() + "\"", false;
      e.key = *key;
      return true;
    }
    case A::Screenshot:
      if (!json["file"].is_string() || json["file"].get<std::string>().empty())
        return problem = "\"file\" must be a file name", false;
      e.file = json["file"].get<std::string>();
      return true;
    case A::FocusLost:
    case A::FocusRegained:
      return true;
  }
  return true;
}

// Finger spacing of a pinch is horizontal: fingers 0 and 1 either side of the centre.
void PlacePinch(glm::vec2 center, float distance, bool begin) {
  // A centre at x 270 with a distance of 120 puts the fingers at x 210 and 330.
  glm::vec2 half(distance * 0.5f, 0.0f);
  if (begin) {
    Input::TouchBegan(0, center - half);
    Input::TouchBegan(1, center + half);
  } else {
    Input::TouchMoved(0, center - half);
    Input::TouchMoved(1, center + half);
  }
}

void PointerDown(glm::vec2 p) {
  Input::SetPointerPosition(p);
  Input::SetMouseButton(0, true);
  Input::TouchBegan(0, p);
}
void PointerMove(glm::vec2 p) {
  Input::SetPointerPosition(p);
  // The held button stands for finger 0 being down. Without this test a plain hover would start a
  // touch, because Input::TouchMoved begins one for a finger it does not know.
  if (Input::GetMouseButton(0)) Input::TouchMoved(0, p);
}
void PointerUp(glm::vec2 p) {
  Input::SetPointerPosition(p);
  Input::SetMouseButton(0, false);
  Input::TouchEnded(0, p);
}

}  // namespace

// Line numbers count from 1 and include skipped lines. Text without events gives a valid script
// that is finished from the start.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                              std::string* error) {
  InputScript script;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Carriage returns count as blank, so CRLF files work, and a '#' after leading spaces still
    // marks a comment.
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string problem;
    Event e;
    e.line = number;
    if (std::optional<Json> json = ParseJsonText(line, &problem)) ReadLine(*json, e, problem);
    if (!problem.empty()) {
      // The problem may quote the line's own text, which can be anything up to the whole file.
      constexpr size_t MAX_PROBLEM = 240;
      if (problem.size() > MAX_PROBLEM) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to where a
        // character starts. If a two-byte character sits at offsets 239 and 240, the cut moves to
        // 239 and the character is left out whole.
        size_t cut = MAX_PROBLEM;
        while (cut > 0 && (static_cast<unsigned char>(problem[cut]) & 0xC0) == 0x80) --cut;
        // The right side is built before the assignment, so size() is still the full length: 300
        // bytes cut at 240 report 60 more.
        problem = problem.substr(0, cut) + "... (" + std::to_string(problem.size() - cut) +
                  " more bytes)";
      }
      if (error) *error = name + " line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    script._events.push_back(std::move(e));
  }
  // Events are played in time order; lines at the same time keep their file order.
  std::stable_sort(script._events.begin(), script._events.end(),
                   [](const Event& a, const Event& b) { return a.at < b.at; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "input script " + path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), "input script " + path, error);
}

bool InputScript::Finished() const {
  // A tap still down or a gesture still running counts as unfinished, so its release is played
  // before this turns true. A press without a release does not hold it back.
  return _next >= _events.size() && _active.empty() && !_tapRelease;
}

// Several events can fall due in one call and are played in order. _next only grows, so an event
// is started at most once even if time were to go back.
void InputScript::Step(double time, const Sink& sink) {
  // A tap is down for exactly one frame, so it is seen as a press and then a release.
  if (_tapRelease) {
    PointerUp(_tapAt);
    _tapRelease = false;
  }
  // The index moves on only when nothing was erased, since erasing shifts the next gesture into
  // slot i.
  for (size_t i = 0; i < _active.size();) {
    bool done = false;
    Apply(_active[i], time, done);
    if (done) {
      _active.erase(_active.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Small tolerance: times like 0.1 fall between frames of 1/60 s by rounding alone.
  while (_next < _events.size() && _events[_next].at <= time + 1e-6) {
    // _next moves on before the event is handled, so a skipped tap is not tried again, and the
    // drag and pinch cases below refer to this event as _next - 1.
    const Event& e = _events[_next++];
    switch (e.action) {
      case Action::Tap: {
        glm::vec2 at = e.from;
        if (!e.node.empty()) {
          // Without a locate callback, a tap by name counts as not found.
          std::optional<glm::vec2> found = sink.locate ? sink.locate(e.node) : std::nullopt;
          if (!found) {
            // A tap that lands nowhere in particular would hide the broken step behind it.
            Log::Error("input script line " + std::to_string(e.line) + ": no node \"" + e.node +
                       "\" on screen; the tap is skipped");
            // This leaves only the switch; other events that are due still play.
            break;
          }
          at = *found;
        }
        PointerDown(at);
        _tapRelease = true;
        // The release comes in the next Step and uses this point, even if the named node has moved
        // by then.
        _tapAt = at;
        break;
      }
      case Action::Press:
        PointerDown(e.from);
        break;
      case Action::Move:
        PointerMove(e.from);
        break;
      case Action::Release:
        PointerUp(e.hasPosition ? e.from : Input::PointerPosition());
        break;
      case Action::Wheel:
        if (e.hasPosition) Input::SetPointerPosition(e.from);
        Input::AddMouseWheel(e.steps);
        break;
      case Action::Key:
        Input::PressKey(e.key);
        break;
      case Action::FocusLost:
      case Action::FocusRegained:
        if (sink.focus) sink.focus(e.action == Action::FocusRegained);
        break;
      case Action::Screenshot:
        if (sink.screenshot) sink.screenshot(e.file);
        break;
      case Action::Drag:
        PointerDown(e.from);
        // The active loop has already run in this Step, so the first move comes in the next one.
        // Even a drag of duration 0 takes three Steps: press, jump to the end, release.
        _active.push_back({_next - 1});
        break;
      case Action::Pinch:
        PlacePinch(e.from, e.fromDistance, true);
        _active.push_back({_next - 1});
        break;
    }
  }
}

// Places a gesture by the time since its start and not by counting frames, so an uneven frame rate
// does not change its path. Reaching the end sets releasePending; the following call lifts the
// fingers and sets done.
void InputScript::Apply(Active& active, double time, bool& done) {
  const Event& e = _events[active.event];
  // Lifting waits for a separate call so that readers see the end position with the finger still
  // down.
  if (active.releasePending) {
    if (e.action == Action::Drag) {
      PointerUp(e.to);
    } else {
      glm::vec2 half(e.toDistance * 0.5f, 0.0f);
      Input::TouchEnded(0, e.from - half);
      Input::TouchEnded(1, e.from + half);
    }
    done = true;
    return;
  }
  // A duration of 0 goes straight to the end and avoids a division by zero. A drag at 1.0 lasting
  // 0.4 from y 700 to 300 has t = 0.25 at time 1.1, which gives y 600.
  float t = e.duration <= 0 ? 1.0f : static_cast<float>((time - e.at) / e.duration);
  // A late frame can push t past 1; the clamp makes the gesture stop on its end point.
  t = std::clamp(t, 0.0f, 1.0f);
  if (e.action == Action::Drag) {
    PointerMove(e.from + (e.to - e.from) * t);
  } else {
    PlacePinch(e.from, e.fromDistance + (e.toDistance - e.fromDistance) * t, false);
  }
  if (t >= 1.0f) active.releasePending = true;
}

}  // namespace engine
