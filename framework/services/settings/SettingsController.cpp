/*
 * Creates the settings model, loads its record and then initializes the platform notification
 * service.
 */
#include "framework/services/settings/SettingsController.h"

#include "engine/platform/NotificationService.h"

namespace VARN {

SettingsController::SettingsController() : _model(std::make_unique<SettingsModel>()) {
  _model->Initialize();
  engine::NotificationService::Initialize();
}

}  // namespace VARN
