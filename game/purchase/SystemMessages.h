#pragma once
#include <functional>
#include <string>

namespace FENK {

// The store's two facts from the framework: whether the device is online, and the system
// message window of a given kind ("noconnection", "purchasefailed").
class SystemMessages {
 public:
  static bool IsOnline();
  // True when the scene holds the window hubs, so a message can reach the player.
  static bool CanShow();
  // `onShow` runs once, when the message is on screen (at once when no window can be shown).
  static void Show(const std::string& type, std::function<void()> onShow);
};

}  // namespace FENK
