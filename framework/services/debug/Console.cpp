/*
 * Collects the engine's log lines and shows them in an ImGui window. The log callback only pushes
 * into the locked queue; Update drains that queue into the list, where a line equal to the one
 * before it raises a count, and Draw reads the list. Since the queue is the only part meant for
 * other threads, the list, the filters and the visibility flag have no lock and belong to the main
 * thread.
 */
#include "framework/services/debug/Console.h"

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/gui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace VARN {
namespace {

// Maps by name, so the two enums need not share numeric values; a type not listed becomes a plain
// Log.
Log::Type FromEngine(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
      return Log::Type::Error;
    case engine::LogType::Assert:
      return Log::Type::Assert;
    case engine::LogType::Warning:
      return Log::Type::Warning;
    case engine::LogType::Exception:
      return Log::Type::Exception;
    default:
      return Log::Type::Log;
  }
}

// Indexed by the enum's value, so the order here must follow Log::Type: 3 gives "Log".
const char* LogTypeName(Log::Type type) {
  static const char* NAMES[] = {"Error", "Assert", "Warning", "Log", "Exception"};
  return NAMES[static_cast<int>(type)];
}

ImVec4 TypeColor(Log::Type type) {
  switch (type) {
    case Log::Type::Error:
    case Log::Type::Exception:
      return {1, 0.25f, 0.25f, 1};
    case Log::Type::Warning:
      return {1, 0.92f, 0.02f, 1};
    default:
      return {1, 1, 1, 1};
  }
}

}  // namespace

void Console::Awake() {
  if (openOnStart) isVisible = true;
}

void Console::OnEnable() {
  _callback = engine::Log::AddCallback([this](engine::LogType type, const std::string& text) {
    // The engine puts an exception's stack trace after its first line.
    auto cut = type == engine::LogType::Exception ? text.find('\n') : std::string::npos;
    // "Bad\nat f" from an exception becomes the message "Bad" and the trace "at f". Without a
    // newline, cut is npos and the whole text is the message.
    HandleLogThreaded(text.substr(0, cut), cut == std::string::npos ? "" : text.substr(cut + 1),
                      FromEngine(type));
  });
  _drawer = engine::DebugGui::AddDrawer([this] { Draw(); });
}

void Console::OnDisable() {
  if (_callback >= 0) engine::Log::RemoveCallback(_callback);
  if (_drawer >= 0) engine::DebugGui::RemoveDrawer(_drawer);
  // With both ids at -1, the later calls from OnDestroy and the destructor do nothing.
  _callback = _drawer = -1;
}

void Console::OnDestroy() { OnDisable(); }

void Console::HandleLogThreaded(const std::string& message, const std::string& stackTrace,
                                Log::Type type) {
  queuedLogs.Enqueue(Log{1, message, stackTrace, type});
}

void Console::Drain() {
  Log log;
  while (queuedLogs.TryDequeue(log)) Add(std::move(log));
}

void Console::Add(Log log) {
  // Only the last entry is compared, so A, A, B, A becomes three entries with counts 2, 1 and 1.
  if (!logs.empty() && logs.back() == log) {
    log.count = logs.back().count + 1;
    logs.back() = std::move(log);
    return;
  }
  logs.push_back(std::move(log));
  // Drops the oldest entries: with a limit of 1000, the 1001st entry pushes out the first. Repeats
  // return earlier because they do not lengthen the list.
  if (restrictLogCount && maxLogCount > 0 && static_cast<int>(logs.size()) > maxLogCount)
    logs.erase(logs.begin(), logs.begin() + (static_cast<int>(logs.size()) - maxLogCount));
}

void Console::Update(const engine::FrameTime& time) {
  _now = time.unscaledTime;
  Drain();
  if (engine::Input::GetKeyDown(engine::KeyCode::Backquote)) isVisible = !isVisible;
  if (shakeToOpen) {
    glm::vec3 a = engine::Input::Acceleration();
    bool touched = !shakeRequiresTouch || engine::Input::TouchCount() > 2;
    // The dot product is the squared length, so a threshold of 3 is passed at a magnitude of about
    // 1.73. The minimum interval keeps one shake from toggling the window on several frames in a
    // row.
    if (glm::dot(a, a) > shakeAcceleration && _now - lastToggleTime >= toggleThresholdSeconds &&
        touched) {
      isVisible = !isVisible;
      lastToggleTime = _now;
    }
  }
}

void Console::Draw() {
  if (!isVisible) return;
  ImGuiIO& io = ImGui::GetIO();
  const float scale = scaleFactor > 0 ? scaleFactor : 1;
  ImGui::SetNextWindowPos({windowX, windowY}, ImGuiCond_Once);
  ImGui::SetNextWindowSize(
      {io.DisplaySize.x / scale - 2 * margin, io.DisplaySize.y / scale - 2 * margin},
      ImGuiCond_Once);
  ImGui::PushID(123456);
  if (ImGui::Begin(windowTitle, &isVisible)) {
    ImGui::SetWindowFontScale(logFontSize / 13.0f * scale);
    const float toolbar = ImGui::GetFrameHeightWithSpacing() * 1.2f;
    // The negative height leaves a strip of that size below the list for the buttons.
    ImGui::BeginChild("logs", {0, -toolbar}, true);
    // Read before this frame's lines are laid out, so that new lines do not make a list at its end
    // look scrolled up; one pixel of slack absorbs rounding.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1;
    for (const auto& log : logs) {
      if (!logTypeFilters[static_cast<int>(log.type)]) continue;
      ImGui::PushStyleColor(ImGuiCol_Text, TypeColor(log.type));
      // When not collapsed, an entry with count 3 is written out three times, so the list looks as
      // it was logged.
      const int times = isCollapsed ? 1 : log.count;
      for (int i = 0; i < times; ++i) {
        ImGui::TextUnformatted(log.ShownMessage().c_str());
        std::string trace = log.ShownStackTrace();
        if (!trace.empty()) ImGui::TextUnformatted(trace.c_str());
      }
      ImGui::PopStyleColor();
      if (isCollapsed && log.count > 1) {
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - 40);
        ImGui::Text("%d", log.count);
      }
    }
    // Pinned to the newest line while the player has not scrolled up.
    if (atBottom) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    if (ImGui::Button("Clear")) logs.clear();
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Clear the contents of the console.");
    for (int t = 0; t < 5; ++t) {
      ImGui::SameLine();
      bool on = logTypeFilters[t];
      if (ImGui::Checkbox(LogTypeName(static_cast<Log::Type>(t)), &on)) logTypeFilters[t] = on;
    }
    ImGui::SameLine(0, 20);
    ImGui::Checkbox("Collapse", &isCollapsed);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Hide repeated messages.");
    ImVec2 pos = ImGui::GetWindowPos();
    windowX = pos.x;
    windowY = pos.y;
  }
  ImGui::End();
  ImGui::PopID();
}

}  // namespace VARN
