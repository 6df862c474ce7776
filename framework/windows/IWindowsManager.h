#pragma once
#include <memory>
#include <string>

namespace VARN {

class Options;
class WindowsSettings;

// The one way to open a window: by name, with the request's Options.
class IWindowsManager {
 public:
  virtual ~IWindowsManager() = default;
  // True while a window is on the stack or a request waits in the deferred queue.
  virtual bool HasActiveWindows() const = 0;
  // The name of the window on top of the stack; "" when there is none.
  virtual std::string NameShowedWindow() const = 0;
  // The settings asset; null when it could not be loaded (logged).
  virtual const WindowsSettings* Settings() const = 0;
  // Shows the window at once when nothing is opening or closing (and, for a deferred request,
  // when no window is up); otherwise queues it until the whole stack has closed.
  virtual void ShowWindow(const std::string& name, std::shared_ptr<Options> windowOptions = nullptr,
                          bool isDeferred = false) = 0;
};

}  // namespace VARN
