#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception, Assert };

// The engine log. Writing and the callbacks are safe from any thread; a callback runs on the
// thread that wrote the line, so it must do no more than queue the record.
struct Log {
  using Callback = std::function<void(LogType, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message);  // adds the stack trace of the caller
  static void Assert(bool condition, std::string_view message);
  static void Write(LogType type, std::string_view message);

  // Returns an id for RemoveCallback.
  static int AddCallback(Callback callback);
  static void RemoveCallback(int id);

  // stderr echo; tests switch it off to keep their output readable.
  static void SetEchoToStderr(bool echo);
};

}  // namespace engine
