#pragma once
// Field types of UI components in templates: 2-vectors as [x, y], colours as "#RRGGBB",
// "#RRGGBBAA" or [r, g, b, a] in 0..1, paddings as [left, right, top, bottom].
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/serialize/Json.h"

namespace engine {

// Inner spacing of a layout box, in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  bool operator==(const Padding&) const = default;
};

bool ReadNumbers(const Json& json, float* out, size_t count);

template <>
struct JsonCodec<glm::vec2> {
  static Json Write(const glm::vec2& v) { return Json::array({v.x, v.y}); }
  static bool Read(const Json& json, glm::vec2& v, JsonReader& reader, const std::string& path) {
    if (!ReadNumbers(json, &v.x, 2)) {
      reader.Fail(path, "expected [x, y]");
      return false;
    }
    return true;
  }
};

template <>
struct JsonCodec<Padding> {
  static Json Write(const Padding& p) { return Json::array({p.left, p.right, p.top, p.bottom}); }
  static bool Read(const Json& json, Padding& p, JsonReader& reader, const std::string& path) {
    if (!ReadNumbers(json, &p.left, 4)) {
      reader.Fail(path, "expected [left, right, top, bottom]");
      return false;
    }
    return true;
  }
};

template <>
struct JsonCodec<Color> {
  static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static bool Read(const Json& json, Color& c, JsonReader& reader, const std::string& path);
};

}  // namespace engine
