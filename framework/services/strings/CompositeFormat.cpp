/*
 * Fills numbered placeholders such as {0} or {1,-5} in a text, and checks such texts without
 * arguments. Walk scans the text once, sending literal characters to one callback and each
 * placeholder parsed by ReadPlaceholder to the other. Format and Check share it with different
 * callbacks, so both accept the same syntax. The first error stops the scan, and its description
 * goes to the problem string if one is given.
 */
#include "framework/services/strings/CompositeFormat.h"

#include <cstdlib>

namespace VARN {
namespace {

// A positive alignment pads on the left, a negative one on the right, 0 not at all.
struct Placeholder {
  int index = 0;
  int alignment = 0;
};

// Reads a placeholder body starting after "{"; `pos` ends after the closing "}".
bool ReadPlaceholder(std::string_view text, size_t& pos, Placeholder& out, std::string* problem) {
  auto fail = [&](const std::string& what) {
    if (problem) *problem = what + " at character " + std::to_string(pos);
    return false;
  };
  size_t start = pos;
  long index = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    index = index * 10 + (text[pos] - '0');
    // Checked after each digit, so the value cannot overflow however many digits follow.
    if (index > 1'000'000) return fail("argument number too large");
    ++pos;
  }
  if (pos == start) return fail("placeholder without an argument number");
  out.index = static_cast<int>(index);
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos < text.size() && text[pos] == ',') {
    ++pos;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;
    size_t digits = pos;
    long alignment = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      alignment = alignment * 10 + (text[pos] - '0');
      if (alignment > 1000) return fail("alignment too large");
      ++pos;
    }
    if (pos == digits) return fail("alignment without a number");
    out.alignment = static_cast<int>(negative ? -alignment : alignment);
    while (pos < text.size() && text[pos] == ' ') ++pos;
  }
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    // The format part is skipped: arguments are already strings, so {0:N2} prints the same as {0}.
    while (pos < text.size() && text[pos] != '}') {
      if (text[pos] == '{') return fail("\"{\" inside a format");
      ++pos;
    }
  }
  if (pos >= text.size()) return fail("placeholder not closed");
  if (text[pos] != '}') return fail("unexpected character in a placeholder");
  ++pos;
  return true;
}

// Counts code points, so that alignment pads what a player sees, not bytes.
size_t Utf8Length(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" gives
  // 1.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Doubled braces stand for one literal brace, so "{{0}}" yields the text "{0}" and no placeholder.
// A placeholder callback that returns false ends the walk and must fill the problem string itself.
template <class OnText, class OnPlaceholder>
bool Walk(std::string_view format, std::string* problem, OnText onText, OnPlaceholder onHole) {
  size_t pos = 0;
  while (pos < format.size()) {
    char c = format[pos];
    if (c == '{') {
      if (pos + 1 < format.size() && format[pos + 1] == '{') {
        onText('{');
        pos += 2;
        continue;
      }
      ++pos;
      Placeholder p;
      if (!ReadPlaceholder(format, pos, p, problem)) return false;
      if (!onHole(p)) return false;
    } else if (c == '}') {
      if (pos + 1 < format.size() && format[pos + 1] == '}') {
        onText('}');
        pos += 2;
        continue;
      }
      if (problem) *problem = "unpaired \"}\" at character " + std::to_string(pos);
      return false;
    } else {
      onText(c);
      ++pos;
    }
  }
  return true;
}

}  // namespace

bool CompositeFormat::Format(std::string_view format, const std::vector<std::string>& args,
                             std::string& out, std::string* problem) {
  std::string result;
  result.reserve(format.size() + 16);
  bool ok = Walk(
      format, problem, [&](char c) { result.push_back(c); },
      [&](const Placeholder& p) {
        if (p.index >= static_cast<int>(args.size())) {
          if (problem)
            *problem = "argument {" + std::to_string(p.index) + "} is missing (" +
                       std::to_string(args.size()) + " given)";
          return false;
        }
        const std::string& arg = args[p.index];
        size_t width = static_cast<size_t>(std::abs(p.alignment));
        size_t length = Utf8Length(arg);
        // The test keeps the unsigned subtraction from wrapping; longer text is not cut. With
        // "ab", {0,5} puts three spaces before it and {0,-5} three after.
        size_t pad = width > length ? width - length : 0;
        if (p.alignment > 0) result.append(pad, ' ');
        result += arg;
        if (p.alignment < 0) result.append(pad, ' ');
        return true;
      });
  // On failure the caller's string is left as it was.
  if (ok) out = std::move(result);
  return ok;
}

bool CompositeFormat::Check(std::string_view format, int* maxIndex, std::string* problem) {
  int highest = -1;
  bool ok = Walk(
      format, problem, [](char) {},
      [&](const Placeholder& p) {
        if (p.index > highest) highest = p.index;
        return true;
      });
  // -1 means no placeholders; "{0} of {2}" gives 2. It is written on failure too, from what was
  // read so far.
  if (maxIndex) *maxIndex = highest;
  return ok;
}

}  // namespace VARN
