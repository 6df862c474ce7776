#pragma once
#include <string>
#include <vector>

namespace VARN {

// Soft assertions: a failed check writes one error line to the engine log and lets the
// caller go on. Messages may hold "{0}", "{1}", … filled from `args`.
class Check {
 public:
  static bool IsNull(const void* obj, const std::string& error,
                     const std::vector<std::string>& args = {});
  static bool IsNotNull(const void* obj, const std::string& error,
                        const std::vector<std::string>& args = {});
  static bool IsTrue(bool condition, const std::string& error,
                     const std::vector<std::string>& args = {});
  static bool IsFalse(bool condition, const std::string& error,
                      const std::vector<std::string>& args = {});
  // "{0} of {1}" with {"a", "b"} gives "a of b"; placeholders without an argument stay.
  static std::string Format(const std::string& format, const std::vector<std::string>& args);
};

}  // namespace VARN
