#pragma once
#include <any>
#include <functional>

namespace VARN {

// What one show request carries. The window entry owns it once passed to ShowWindow.
class Options {
 public:
  // Handed to the window's Initialize; each window kind reads its own record type from it.
  std::any Data;
  // Run once the window has finished closing and left the stack, before WindowClosed.
  std::function<void()> ExecuteOnClosedWindow;
  // Given to the window's Close when it is submitted.
  std::function<void()> ExecuteOnSubmitActionWindow;
  // Given to the window's Close when it is cancelled, escaped with the back key or dismissed
  // by a click on the dimming layer.
  std::function<void()> ExecuteOnCancelActionWindow;
};

}  // namespace VARN
