#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/Operations.h"
#include "engine/serialize/Json.h"

namespace engine {

class Node;

// Keyframes of node properties over time, read from assets/Animations/*.json:
//   {"length": 0.4, "loop": false,
//    "curves": [{"path": "Body", "property": "scale", "interpolation": "smooth",
//                "keys": [[0, 0, 0, 1], [0.25, 1.15, 1.15, 1], [0.4, 1, 1, 1]]}],
//    "events": [{"time": 0.4, "function": "AnimationStop", "argument": 1}]}
// A key is [time, values...] with as many values as the property takes. "path" is a child
// path from the animated node ("" or absent: the node itself). "interpolation" is "linear"
// (default), "smooth" (ease in and out between keys) or "step" (holds each key).
// Properties: see AnimationBindings. Loaded with Resources::Load<AnimationClip>(path).
class AnimationClip {
 public:
  enum class Interpolation { Linear, Smooth, Step };
  struct Key {
    float time = 0;
    AnimationBindings::Value value{};
  };
  struct Curve {
    std::string path;
    std::string property;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Key> keys;  // by time
    const AnimationBindings::Binding* binding = nullptr;
  };
  struct EventKey {
    float time = 0;
    std::string function;
    Operations::Arg argument;
  };

  float length = 0;  // seconds
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<EventKey> events;  // by time

  // The value of `curve` at `time` (clamped to its first and last keys).
  static AnimationBindings::Value Evaluate(const Curve& curve, float time);
  // Applies every curve at `time` to `targets` (one node per curve, null to skip).
  void Apply(const std::vector<Node*>& targets, float time) const;

  // Content checks beyond the JSON shape; false with the reason.
  bool Read(const Json& json, JsonReader& reader, const std::string& path);
};

template <>
struct JsonCodec<AnimationClip> {
  static Json Write(const AnimationClip&) { return Json(nullptr); }
  static bool Read(const Json& json, AnimationClip& clip, JsonReader& reader,
                   const std::string& path) {
    return clip.Read(json, reader, path);
  }
};

}  // namespace engine
