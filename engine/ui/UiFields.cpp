/*
 * Reads fixed-length number lists and colours from template JSON, the colours either as hex text
 * or as four numbers.
 */
#include "engine/ui/UiFields.h"

#include <cstdlib>

namespace engine {

// Callers pass the address of a first member and rely on the following floats lying next to it in
// list order. A failure part way leaves the earlier ones overwritten.
bool ReadNumbers(const Json& json, float* out, size_t count) {
  if (!json.is_array() || json.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!json[i].is_number()) return false;
    out[i] = json[i].get<float>();
  }
  return true;
}

bool JsonCodec<Color>::Read(const Json& json, Color& c, JsonReader& reader,
                            const std::string& path) {
  if (json.is_string()) {
    std::string text = json.get<std::string>();
    bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
               text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (hex) {
      auto value = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
      if (text.size() == 7) {
        c = Color::Hex(value);
      } else {
        // "#FF000080" splits into the colour FF0000 and alpha 128 / 255, about 0.5.
        c = Color::Hex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
      }
      return true;
    }
  } else if (ReadNumbers(json, &c.r, 4)) {
    return true;
  }
  reader.Fail(path, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
  return false;
}

}  // namespace engine
