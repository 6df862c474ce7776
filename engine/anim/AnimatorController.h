#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/serialize/Json.h"

namespace engine {

class AnimationClip;

// The states an animator plays and how it moves between them, read from
// assets/Animations/*.json (Resources::Load<AnimatorController>(path)):
//   {"defaultState": "Idle",
//    "parameters": [{"name": "Moving", "type": "bool"}, {"name": "Direction", "type": "int",
//                    "default": 0}, {"name": "Pressed", "type": "trigger"}],
//    "states": [{"name": "Idle", "clip": "Animations/TruckIdle", "speed": 1}],
//    "transitions": [{"from": "Any", "to": "Drive",
//                     "conditions": [{"parameter": "Moving", "mode": "If"}]},
//                    {"from": "Show", "to": "Idle", "exitTime": 1}]}
// Condition modes: "If" and "IfNot" (bools and triggers), "Equals", "NotEqual", "Greater",
// "Less" (ints, against "value"). "exitTime" (normalised time of the source state) makes a
// transition wait until the state has played that far. A state without a clip holds still.
class AnimatorController {
 public:
  enum class ParameterType { Bool, Int, Trigger };
  enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    int defaultValue = 0;
  };
  struct Condition {
    int parameter = 0;  // index into parameters
    Mode mode = Mode::If;
    int value = 0;
  };
  struct Transition {
    int from = -1;  // state index; -1 is any state
    int to = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
  };
  struct State {
    std::string name;
    std::string clipPath;
    float speed = 1;
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;

  bool Read(const Json& json, JsonReader& reader, const std::string& path);
};

template <>
struct JsonCodec<AnimatorController> {
  static Json Write(const AnimatorController&) { return Json(nullptr); }
  static bool Read(const Json& json, AnimatorController& c, JsonReader& reader,
                   const std::string& path) {
    return c.Read(json, reader, path);
  }
};

}  // namespace engine
