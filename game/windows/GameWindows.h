#pragma once
#include <any>
#include <functional>
#include <string>

namespace FENK {

// The game's door to the windows manager: shows a window by name with its data. False, with a
// warning, when the scene cannot show windows (no windows service, no window hubs, no template
// for the name); a request that waits behind another window counts as shown.
class GameWindows {
 public:
  static bool Show(const std::string& name, std::any data = {},
                   std::function<void()> onClosed = nullptr);
};

}  // namespace FENK
