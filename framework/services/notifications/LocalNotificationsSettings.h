#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

struct Notification {
  std::string titleID;
  std::string descriptionID;
  bool RandomValue = false;
  bool ChangeCycle = false;
  int32_t Delay = 0;
  bool Repeat = false;

  template <class V>
  void Fields(V& v) {
    v("titleID", titleID);
    v("descriptionID", descriptionID);
    v("RandomValue", RandomValue);
    v("ChangeCycle", ChangeCycle);
    v("Delay", Delay);
    v("Repeat", Repeat);
  }
};

// The reminders' channel and hours, from "LocalNotificationsSettings".
class LocalNotificationsSettings : public VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "LocalNotificationsSettings";
  // Null (logged through Check) when the asset is missing or broken.
  static const LocalNotificationsSettings* Instance();

  std::string channelID;
  std::string channelName;
  std::string channelDescription;
  bool disableDefaultNotification = false;
  bool timeLimitEnable = false;
  int32_t timeLimitStart = 0;  // hours
  int32_t timeLimitEnd = 24;
  std::vector<Notification> notifications;

  // Outside the allowed hours [timeLimitStart, timeLimitEnd) of the local day.
  bool IsForbidden(int64_t localTicks) const;
  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("channelID", channelID);
    v("channelName", channelName);
    v("channelDescription", channelDescription);
    v("disableDefaultNotification", disableDefaultNotification);
    v("timeLimitEnable", timeLimitEnable);
    v("timeLimitStart", timeLimitStart);
    v("timeLimitEnd", timeLimitEnd);
    v("notifications", notifications);
  }
};

}  // namespace VARN
