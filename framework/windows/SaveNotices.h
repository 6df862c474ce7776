#pragma once
#include <string>

#include "engine/core/Component.h"
#include "framework/core/save/SaveDB.h"

namespace VARN {

// Tells the player what happened to their saves (a save that failed, progress restored from a
// backup or a recovery file) through a system message, once each, as soon as a scene with
// windows is there. Notices posted before that wait in the save store's queue.
class SaveNotices : public engine::Component {
 public:
  std::string TypeName() const override { return "SaveNotices"; }
  ~SaveNotices() override { Unsubscribe(); }

  // The system message kind of a notice key ("str_save_failed" -> "savefailed").
  static std::string MessageType(const std::string& noticeKey);
  // Shows the waiting notices when the scene can show windows; false when they still wait.
  bool TryShow();

 protected:
  void Start() override;
  void OnDestroy() override { Unsubscribe(); }

 private:
  void OnSceneLoaded(const std::string& sceneName);
  void OnNotice(const SaveDB::Notice& notice);
  void Unsubscribe();
  bool _subscribed = false;
};

}  // namespace VARN
