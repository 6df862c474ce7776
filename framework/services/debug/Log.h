#pragma once
#include <cstdint>
#include <string>

namespace VARN {

// One line of the debug console; `count` is how many identical lines in a row it stands for.
struct Log {
  enum class Type : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
  static constexpr size_t maxMessageLength = 16382;

  int32_t count = 1;
  std::string message;
  std::string stackTrace;
  Type type = Type::Log;

  // The count is not compared.
  bool operator==(const Log& other) const {
    return message == other.message && stackTrace == other.stackTrace && type == other.type;
  }
  // What the console shows of the message, and of the stack trace (only an exception's).
  std::string ShownMessage() const { return message.substr(0, maxMessageLength); }
  std::string ShownStackTrace() const {
    return type == Type::Exception ? stackTrace.substr(0, maxMessageLength) : std::string();
  }
};

}  // namespace VARN
