#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace VARN {

// Composite formatting of texts from the strings table: "{0}" becomes argument 0, "{1,6}"
// pads argument 1 to six characters on the left ("{1,-6}" on the right), a format after ":"
// is accepted and ignored (arguments are texts already), "{{" and "}}" stand for braces.
class CompositeFormat {
 public:
  // The formatted text, or false with `problem` set when the text is malformed or names an
  // argument that is not there; `out` is then left as it was.
  static bool Format(std::string_view format, const std::vector<std::string>& args,
                     std::string& out, std::string* problem = nullptr);
  // Checks the placeholders without arguments; `maxIndex` is the highest argument number used
  // (-1 for none).
  static bool Check(std::string_view format, int* maxIndex = nullptr,
                    std::string* problem = nullptr);
};

}  // namespace VARN
