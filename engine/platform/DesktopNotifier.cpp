/*
 * Keeps planned reminders in time order, shows them through libnotify as they fall due and mirrors
 * the plan to a JSON file. Scheduling, cancelling and the removal of due entries in Update each
 * rewrite that file whole. Nothing here runs a timer, so Update has to be called regularly with
 * the current ticks. The file and the desktop service are independent: without either, the plan is
 * still kept and worked off in memory.
 */
#include "engine/platform/DesktopNotifier.h"

#include <libnotify/notify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "engine/time/WallClock.h"

namespace engine {

DesktopNotifier::~DesktopNotifier() {
  // Closing notifications needs the library, so this comes before notify_uninit.
  DismissAll();
  if (_service && notify_is_initted()) notify_uninit();
}

void DesktopNotifier::SetScheduleFile(std::filesystem::path file) {
  _file = std::move(file);
  Write();
}

void DesktopNotifier::EnableDesktopService(const std::string& appName) {
  // Without a session bus there is nobody to ask, and asking would start a bus of its own.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) return;
  if (!notify_init(appName.c_str())) return;
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
  // Initialising does not prove that a notification server answers; this query does. The returned
  // strings belong to the caller.
  _service = notify_get_server_info(&name, &vendor, &version, &spec);
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(spec);
  if (!_service) notify_uninit();
}

void DesktopNotifier::InitializeChannel(const std::string&, const std::string&,
                                        const std::string&) {
  // A desktop has no channels; its notifications are the application's.
}

void DesktopNotifier::Schedule(const LocalNotification& notification) {
  // Update relies on the earliest entry being in front. upper_bound places equal times after those
  // already there, so they show in the order they were scheduled.
  auto at = std::upper_bound(
      _scheduled.begin(), _scheduled.end(), notification.timeTicks,
      [](int64_t t, const LocalNotification& n) { return t < n.timeTicks; });
  _scheduled.insert(at, notification);
  Write();
}

void DesktopNotifier::CancelAll() {
  _scheduled.clear();
  Write();
}

void DesktopNotifier::DismissAll() {
  for (void* shown : _shown) {
    auto* n = static_cast<NotifyNotification*>(shown);
    notify_notification_close(n, nullptr);
    g_object_unref(n);
  }
  _shown.clear();
}

void DesktopNotifier::Update(int64_t nowTicks) {
  // Leaving early also spares a file write on calls where nothing is due.
  if (_scheduled.empty() || _scheduled.front().timeTicks > nowTicks) return;
  // A minute late still reads as on time; older ones (the machine slept, the clock jumped)
  // would arrive in a pile, so they are dropped.
  const int64_t lateness = 60 * WallClock::TICKS_PER_SECOND;
  while (!_scheduled.empty() && _scheduled.front().timeTicks <= nowTicks) {
    // At 12:01:30 an entry for 12:01:00 is shown, being 30 seconds late, while one for 12:00:00 is
    // 90 seconds late and is not. Both leave the plan.
    if (nowTicks - _scheduled.front().timeTicks <= lateness) Show(_scheduled.front());
    _scheduled.erase(_scheduled.begin());
  }
  Write();
}

void DesktopNotifier::Show(const LocalNotification& notification) {
  if (!_service) return;
  NotifyNotification* n =
      notify_notification_new(notification.title.c_str(), notification.body.c_str(), nullptr);
  GError* error = nullptr;
  if (!notify_notification_show(n, &error)) {
    Log::Warning(std::string("desktop notification not shown: ") +
                 (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    g_object_unref(n);
    return;
  }
  // The reference is kept so that DismissAll can close the notification and release it.
  _shown.push_back(n);
}

void DesktopNotifier::Write() const {
  if (_file.empty()) return;
  Json plan = Json::array();
  for (const auto& n : _scheduled)
    plan.push_back({{"time", WallClock::FormatIso(n.timeTicks)},
                    {"title", n.title},
                    {"body", n.body}});
  std::error_code ec;
  std::filesystem::create_directories(_file.parent_path(), ec);
  // The plan goes to a temporary file first and is renamed over the real one, so a failed write
  // leaves the previous plan intact.
  auto temp = _file;
  temp += ".tmp";
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) {
    Log::Warning("reminders: cannot write " + _file.string());
    return;
  }
  std::string text = plan.dump(2) + "\n";
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fclose stands first so the file is closed even after a short write; it also reports errors
  // from flushing buffered data.
  ok = std::fclose(out) == 0 && ok;
  if (ok) std::filesystem::rename(temp, _file, ec);
  if (!ok || ec) Log::Warning("reminders: cannot write " + _file.string());
}

namespace {
LocalNotifier* current = nullptr;
}  // namespace

LocalNotifier& LocalNotifier::Current() {
  static DesktopNotifier fallback;
  return current != nullptr ? *current : fallback;
}

// Only the pointer is stored: the notifier must outlive its use here, and null brings back the
// fallback.
void LocalNotifier::SetCurrent(LocalNotifier* notifier) { current = notifier; }

}  // namespace engine
