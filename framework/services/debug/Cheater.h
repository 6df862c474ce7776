#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace VARN {

// The cheat panel of the debug tools: the game's pace, a save reset, the locales, the online
// state and the preservation switch. The game adds its own rows (currencies, manager cards)
// through AddSection, so the framework needs no game type.
class Cheater : public engine::Component {
 public:
  // Also when the engine goes without calling OnDisable (a torn-down test world).
  ~Cheater() override { OnDisable(); }
  std::string TypeName() const override { return "Cheater"; }

  bool IsShow = false;
  bool IsShowLocales = false;

  void ShowElements() { IsShow = !IsShow; }
  void ShowLocales() { IsShowLocales = !IsShowLocales; }
  void ResetSave();
  void SetSpeedUp();
  void SetSpeedDown();
  void SetSpeedNormal();
  void SetSettingSave();
  void ChangeLocale(const std::string& language);
  static float ClampTimeScale(float v);
  // "Save\ndisabled" while saving is on (the button switches it off), else "Save\nenabled".
  static std::string SaveButtonLabel();

  // A row of the panel drawn with Dear ImGui inside the panel's window; returns an id for
  // RemoveSection.
  static int AddSection(std::function<void()> drawer);
  static void RemoveSection(int id);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();
  int _drawer = -1;
};

}  // namespace VARN
