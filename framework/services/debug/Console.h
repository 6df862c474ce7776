#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/services/debug/ConcurrentQueue.h"
#include "framework/services/debug/Log.h"

namespace VARN {

// The on-screen log console: every line the process logs, from any thread, collapsed when the
// same line repeats; toggled with the back-quote key or by shaking the phone.
class Console : public engine::Component {
 public:
  static constexpr int margin = 20;
  static constexpr const char* windowTitle = "Console";

  // Also when the engine goes without calling OnDisable (a torn-down test world).
  ~Console() override { OnDisable(); }
  std::string TypeName() const override { return "Console"; }

  bool openOnStart = false;
  bool shakeToOpen = true;
  bool shakeRequiresTouch = false;
  float shakeAcceleration = 3;
  float toggleThresholdSeconds = 0.5f;
  bool restrictLogCount = false;
  int maxLogCount = 1000;
  int logFontSize = 12;
  float scaleFactor = 1;

  // The engine's log callback: may run on any thread and only queues the line.
  void HandleLogThreaded(const std::string& message, const std::string& stackTrace, Log::Type type);
  // Takes the queued lines into the list (main thread; also every frame by itself).
  void Drain();

  const std::vector<Log>& Logs() const { return logs; }

  template <class V>
  void Fields(V& v) {
    v("openOnStart", openOnStart);
    v("shakeToOpen", shakeToOpen);
    v("shakeRequiresTouch", shakeRequiresTouch);
    v("shakeAcceleration", shakeAcceleration);
    v("toggleThresholdSeconds", toggleThresholdSeconds);
    v("restrictLogCount", restrictLogCount);
    v("maxLogCount", maxLogCount);
    v("logFontSize", logFontSize);
    v("scaleFactor", scaleFactor);
  }
  bool IsVisible() const { return isVisible; }
  void SetVisible(bool visible) { isVisible = visible; }
  void Clear() { logs.clear(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void Add(Log log);
  void Draw();

  double lastToggleTime = -1e9;
  bool isCollapsed = false;
  bool isVisible = false;
  std::vector<Log> logs;
  ConcurrentQueue<Log> queuedLogs;
  std::array<bool, 5> logTypeFilters{true, true, true, true, true};
  float windowX = margin, windowY = margin;
  int _callback = -1;
  int _drawer = -1;
  double _now = 0;
};

}  // namespace VARN
