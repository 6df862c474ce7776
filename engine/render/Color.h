#pragma once
// Colours are straight (not premultiplied) RGBA in 0..1, so tweens interpolate them directly.
// Graphics converts to bytes at draw time.
//   Color c = Color::Hex(0x3FA7F5);          // opaque sky blue
//   g.FillRect(r, c.WithAlpha(0.5f));
#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Scales r, g and b; 1 keeps the colour, below darkens, above lightens (clamped when drawn).
  constexpr Color Shade(float factor) const { return {r * factor, g * factor, b * factor, a}; }
  // Moves towards white by `amount` (0..1).
  constexpr Color Tint(float amount) const {
    return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
  }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  // Bytes 0..255 with clamping, in the order r, g, b, a.
  static constexpr uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
};

}  // namespace engine
