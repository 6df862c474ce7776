/*
 * Sends log lines to stderr, when echo is on, and to the registered callbacks, on the thread that
 * logged them. The level functions end in Write, which copies the settings under one mutex and
 * does its output after releasing it. Adding or removing a callback and switching the echo change
 * that same shared state under the same mutex.
 */
#include "engine/log/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Callback>> callbacks;
  int nextId = 1;
  bool echo = true;
};

LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Info: return "";
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Exception: return "exception: ";
    case LogType::Assert: return "assert: ";
  }
  return "";
}

std::string StackTrace() {
  void* frames[32];
  int count = backtrace(frames, 32);
  char** symbols = backtrace_symbols(frames, count);
  std::string trace;
  // Skips frames 0 and 1, taken to be this function and Log::Exception, so the trace starts at the
  // code that logged: 5 captured frames give 3 lines. Without symbols the trace stays empty.
  for (int i = 2; symbols != nullptr && i < count; ++i) {
    trace += "\n  at ";
    trace += symbols[i];
  }
  // The symbols come as one malloc'd block, so a single free releases all the strings.
  free(symbols);
  return trace;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message) {
  Write(LogType::Exception, std::string(message) + StackTrace());
}
void Log::Assert(bool condition, std::string_view message) {
  if (!condition) Write(LogType::Assert, message);
}

void Log::Write(LogType type, std::string_view message) {
  std::string text(message);
  // Copy the callbacks so one that logs again does not deadlock on the mutex.
  std::vector<std::pair<int, Callback>> callbacks;
  bool echo;
  {
    std::lock_guard lock(State().mutex);
    callbacks = State().callbacks;
    echo = State().echo;
  }
  if (echo) std::fprintf(stderr, "%s%s\n", Prefix(type), text.c_str());
  // Runs on the copy, so a callback removed after it was taken still gets this line.
  for (auto& [id, callback] : callbacks) callback(type, text);
}

int Log::AddCallback(Callback callback) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().callbacks.emplace_back(id, std::move(callback));
  return id;
}

void Log::RemoveCallback(int id) {
  std::lock_guard lock(State().mutex);
  auto& list = State().callbacks;
  std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

}  // namespace engine
