/*
 * Answers from one process-wide flag that starts out unblocked. The channel id is ignored, so a
 * block covers every channel at once.
 */
#include "engine/platform/NotificationService.h"

namespace engine {
namespace {
bool g_blocked = false;
}  // namespace

void NotificationService::Initialize() {}
bool NotificationService::AreNotificationsEnabled() { return !g_blocked; }
bool NotificationService::AreNotificationsEnabled(const std::string&) { return !g_blocked; }
void NotificationService::SetBlockedForTest(bool blocked) { g_blocked = blocked; }

}  // namespace engine
