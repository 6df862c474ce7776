#pragma once
// Field type of world components in scene and template files: 3-vectors as [x, y, z].
#include <glm/glm.hpp>

#include "engine/serialize/Json.h"

namespace engine {

template <>
struct JsonCodec<glm::vec3> {
  static Json Write(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static bool Read(const Json& json, glm::vec3& v, JsonReader& reader, const std::string& path) {
    if (json.is_array() && json.size() == 3 && json[0].is_number() && json[1].is_number() &&
        json[2].is_number()) {
      v = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
      return true;
    }
    reader.Fail(path, "expected [x, y, z]");
    return false;
  }
};

}  // namespace engine
