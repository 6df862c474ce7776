#pragma once
#include <string>

#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Tutorial::UI {

// Marks something a tutorial points at; tutorials find it by `Id`.
class TutorialIndicator : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TutorialIndicator"; }
  std::string Id;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
  }
};

}  // namespace FENK::Tutorial::UI
