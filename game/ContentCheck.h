#pragma once
#include <string>
#include <vector>

namespace FENK {

// Every piece of content the game needs to start, read as the game reads it: the framework
// settings (never replaced by defaults when missing: another money accuracy would misread every
// saved amount), the service settings, the databases, and every template and scene built as a
// scene load builds it (unknown components, bad fields and syntax errors named with their file).
// The component types must be registered before. The game refuses to start on any problem, and
// the designer tool's validate reports the same list.
class ContentCheck {
 public:
  static std::vector<std::string> Problems();
};

}  // namespace FENK
