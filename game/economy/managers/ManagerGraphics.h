#pragma once
#include <string>

namespace FENK {

// One manager's pictures: its icon (a sprite resource path) and the object template of the
// figure the manager window shows.
struct ManagerGraphics {
  std::string ManagerId;
  std::string Icon;
  std::string Template;

  template <class V>
  void Fields(V& v) {
    v("ManagerId", ManagerId);
    v("Icon", Icon);
    v("Template", Template);
  }
};

}  // namespace FENK
