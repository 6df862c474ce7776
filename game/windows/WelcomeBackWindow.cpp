/*
 * Fills the window from the record passed in as std::any, or logs an error and closes the window
 * when the payload holds any other type.
 */
#include "game/windows/WelcomeBackWindow.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "game/economy/BigIntegerExtension.h"

namespace FENK {

void WelcomeBackWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  const Data* info = std::any_cast<Data>(&data);
  if (info == nullptr) {
    engine::Log::Error("WelcomeBackWindow \"" + GetNode()->Name() +
                       "\": shown without a WelcomeBackWindow::Data record; closed");
    Closed();
    return;
  }
  if (auto* loader = away.Get())
    loader->Fill(loader->key, {VARN::VARNUtilities::GetFormatTime(info->AwaySeconds)});
  if (auto* text = amount.Get())
    text->text = "+" + BigIntegerExtension::ToFormatString(info->Amount);
  if (auto* loader = cap.Get()) {
    loader->GetNode()->SetActive(info->CapReached);
    // Widened to 64 bits before multiplying, so a large cap cannot overflow int32; 90 minutes
    // become 5400 seconds.
    loader->Fill(loader->key, {VARN::VARNUtilities::GetFormatTime(int64_t{info->CapMinutes} * 60)});
  }
}

}  // namespace FENK
