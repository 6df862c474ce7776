#pragma once
// Everything one drawing of a canvas read, written down as words so that the next frame can
// tell whether it would draw the same pixels: two keys compare equal only when every value
// added to them was equal, in the same order. Strings carry their length, so neighbouring
// values never run into each other.
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class UiDrawKey {
 public:
  void Clear() { _words.clear(); }
  bool Empty() const { return _words.empty(); }
  size_t Size() const { return _words.size(); }
  std::span<const uint32_t> Words() const { return _words; }

  void Add(uint32_t v) { _words.push_back(v); }
  void Add(int v) { _words.push_back(static_cast<uint32_t>(v)); }
  void Add(bool v) { _words.push_back(v ? 1u : 0u); }
  // Bitwise: -0 and 0 differ, which only costs a redraw.
  void Add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    _words.push_back(bits);
  }
  void Add(const void* p) {
    auto v = reinterpret_cast<uintptr_t>(p);
    _words.push_back(static_cast<uint32_t>(v));
    _words.push_back(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
  }
  void Add(glm::vec2 v) { Add(v.x), Add(v.y); }
  void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(const Rect& r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
  void Add(const glm::mat3& m) {
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) Add(m[c][r]);
  }
  void Add(std::string_view s) {
    Add(static_cast<uint32_t>(s.size()));
    size_t at = _words.size();
    _words.resize(at + (s.size() + 3) / 4, 0u);
    if (!s.empty()) std::memcpy(_words.data() + at, s.data(), s.size());
  }
  template <class E>
  requires std::is_enum_v<E>
  void Add(E e) { Add(static_cast<int>(e)); }

  bool operator==(const UiDrawKey& o) const { return _words == o._words; }

 private:
  std::vector<uint32_t> _words;
};

}  // namespace engine
