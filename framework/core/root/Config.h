/*
 * Holds the game's switches and AWS identifiers as data with built-in defaults, so an instance
 * nobody has filled still answers every getter. Fields pairs each member with its key for the
 * visitor that walks the asset, and the getters read the result. The debug tools are the one
 * switch with a second source, a process-wide flag shared by all instances and kept out of Fields.
 */
#pragma once
#include <string>

#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// The switches of the game, referenced by the global settings.
class Config : public VarnDataAsset {
 public:
  std::string version = "0.1.0";
  bool connectionServerEnabled = false;
  std::string identityPoolId;
  std::string cognitoIdentityRegion;
  std::string s3Region;
  std::string s3BucketName;
  std::string fileName;
  bool musicEnabled = true;
  bool soundEnabled = true;
  bool vibrationEnabled = true;
  bool notificationEnabled = true;
  // VarnCore::Save checks this and then skips automatic saves only; explicit saves still run.
  bool autoSaveDisabled = false;
  bool statisticEnabled = false;
  bool logEnabled = true;
  bool debugComponentsEnabled = false;
  bool debugADSEnabled = false;

  const std::string& Version() const { return version; }
  bool ConnectionServerEnabled() const { return connectionServerEnabled; }
  const std::string& AWSIdentityPoolId() const { return identityPoolId; }
  const std::string& AWSCognitoIdentityRegion() const { return cognitoIdentityRegion; }
  const std::string& AWSS3Region() const { return s3Region; }
  const std::string& AWSS3BucketName() const { return s3BucketName; }
  const std::string& AWSFileName() const { return fileName; }
  bool MusicEnabled() const { return musicEnabled; }
  bool SoundEnabled() const { return soundEnabled; }
  bool VibrationEnabled() const { return vibrationEnabled; }
  bool NotificationEnabled() const { return notificationEnabled; }
  bool AutoSaveDisabled() const { return autoSaveDisabled; }
  bool LogEnabled() const { return logEnabled; }
  // Either source is enough: asset false with override true gives true, while an override of false
  // cannot switch off an asset's true.
  bool DebugComponentsEnabled() const { return debugComponentsEnabled || DebugOverride(); }
  // The command line's `--debug`: the debug tools on whatever the asset says.
  static void SetDebugComponentsOverride(bool on) { DebugOverride() = on; }
  // The function-local static is one flag for the whole process, so it can be set before a Config
  // exists and also reaches the fallback defaults.
  static bool& DebugOverride() {
    static bool on = false;
    return on;
  }
  bool DebugADSEnabled() const { return debugADSEnabled; }

  // Members go to the visitor by non-const reference, so it can fill them as well as read them.
  template <class V>
  void Fields(V& v) {
    v("version", version);
    v("connectionServerEnabled", connectionServerEnabled);
    v("identityPoolId", identityPoolId);
    v("cognitoIdentityRegion", cognitoIdentityRegion);
    v("s3Region", s3Region);
    v("s3BucketName", s3BucketName);
    v("fileName", fileName);
    v("musicEnabled", musicEnabled);
    v("soundEnabled", soundEnabled);
    v("vibrationEnabled", vibrationEnabled);
    v("notificationEnabled", notificationEnabled);
    v("autoSaveDisabled", autoSaveDisabled);
    v("statisticEnabled", statisticEnabled);
    v("logEnabled", logEnabled);
    v("debugComponentsEnabled", debugComponentsEnabled);
    v("debugADSEnabled", debugADSEnabled);
  }
};

}  // namespace VARN
