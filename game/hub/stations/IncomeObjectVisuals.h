#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub {

// A building's visual stages: cumulative (`visuals`, every stage up to the level shown) or
// exclusive (`multVisuals` with `useMult`, only the level's own object shown).
class IncomeObjectVisuals : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "IncomeObjectVisuals"; }
  std::vector<engine::Ref<engine::Node>> visuals;
  std::vector<engine::Ref<engine::Node>> multVisuals;
  bool useMult = false;

  template <class V>
  void Fields(V& v) {
    v("visuals", visuals);
    v("multVisuals", multVisuals);
    v("useMult", useMult);
  }

  // -1 hides every stage. Levels beyond the last stage show the last one.
  void SetVisualLevel(int visualLevel);
  void UpgradeVisuals() { SetVisualLevel(_visualLevel + 1); }
  int VisualLevel() const { return _visualLevel; }

 protected:
  void Awake() override;

 private:
  int _visualLevel = -1;
};

}  // namespace FENK::Hub
