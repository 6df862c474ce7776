/*
 * Turns each check into one bool where true means passed, logs the formatted message on failure,
 * and returns that bool so the caller can branch on it.
 */
#include "framework/core/helpers/Check.h"

#include "engine/log/Log.h"

namespace VARN {
namespace {
bool Report(bool ok, const std::string& error, const std::vector<std::string>& args) {
  if (!ok) engine::Log::Error(Check::Format(error, args));
  return ok;
}
}  // namespace

std::string Check::Format(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        std::string digits = format.substr(i + 1, close - i - 1);
        // At most five digits keeps stoul within range, so "{123456}" is copied as text instead of
        // throwing.
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 6) {
          size_t index = std::stoul(digits);
          if (index < args.size()) {
            out += args[index];
            // The loop's ++i then steps past the brace. Inserted text is not scanned again, so an
            // argument holding "{1}" stays as it is.
            i = close;
            continue;
          }
        }
      }
    }
    // An unfilled brace is copied alone and scanning resumes right after it: "{x{0}" with {"a"}
    // gives "{xa".
    out += format[i];
  }
  return out;
}

bool Check::IsNull(const void* obj, const std::string& error,
                   const std::vector<std::string>& args) {
  return Report(obj == nullptr, error, args);
}
bool Check::IsNotNull(const void* obj, const std::string& error,
                      const std::vector<std::string>& args) {
  return Report(obj != nullptr, error, args);
}
bool Check::IsTrue(bool condition, const std::string& error, const std::vector<std::string>& args) {
  return Report(condition, error, args);
}
bool Check::IsFalse(bool condition, const std::string& error,
                    const std::vector<std::string>& args) {
  return Report(!condition, error, args);
}

}  // namespace VARN
